#pragma once
#include "engine/ui/InputField.h"

namespace Lorq {

// The framework's text input: the engine's kind under the name templates and code use. Templates
// name it "UInputField" (registered with the engine kind's field table, UIComponentTypes).
using UInputField = Eng::InputField;

} // namespace Lorq
