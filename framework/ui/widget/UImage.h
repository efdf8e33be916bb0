#pragma once
#include "engine/ui/Image.h"

namespace Lorq {

// The framework's image: the engine's kind under the name templates and code use. Templates
// name it "UImage" (registered with the engine kind's field table, UIComponentTypes).
using UImage = Eng::Image;

} // namespace Lorq
