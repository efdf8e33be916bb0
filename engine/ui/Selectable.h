#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"

namespace Eng {

// Base of the controls that can be switched off for input (Toggle, Button): interactable only
// while its own flag is on and every canvas group above it is interactable.
class Selectable : public Component {
public:
    const char* TypeName() const override { return "Selectable"; }

    bool interactable = true;
    bool IsInteractable() const;

    // The controls' shared fields: the start of their tables.
    static const ComponentFields& Fields();
};

} // namespace Eng
