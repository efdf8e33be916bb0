#pragma once
#include "engine/ui/ScrollRect.h"

namespace Lorq {

// The framework's scroll view: the engine's kind under the name templates and code use. Templates
// name it "UScrollRect" (registered with the engine kind's field table, UIComponentTypes).
using UScrollRect = Eng::ScrollRect;

} // namespace Lorq
