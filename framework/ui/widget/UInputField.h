#pragma once
#include "engine/ui/InputField.h"

namespace Lorq {

// The framework's text input: templates and code name this kind instead of the engine's.
class UInputField : public Eng::InputField {
public:
    const char* TypeName() const override { return "UInputField"; }
    std::shared_ptr<Eng::Component> Clone() const override;
};

} // namespace Lorq
