#pragma once
#include "engine/ui/Dropdown.h"

namespace Lorq {

// The framework's dropdown: the engine's kind under the name templates and code use. Templates
// name it "UDropdown" (registered with the engine kind's field table, UIComponentTypes).
using UDropdown = Eng::Dropdown;

} // namespace Lorq
