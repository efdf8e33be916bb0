#pragma once
#include "engine/ui/Dropdown.h"

namespace Lorq {

// The framework's dropdown: templates and code name this kind instead of the engine's.
class UDropdown : public Eng::Dropdown {
public:
    const char* TypeName() const override { return "UDropdown"; }
    std::shared_ptr<Eng::Component> Clone() const override;
};

} // namespace Lorq
