#pragma once
#include "engine/ui/Slider.h"

namespace Lorq {

// The framework's slider: the engine's kind under the name templates and code use. Templates
// name it "USlider" (registered with the engine kind's field table, UIComponentTypes).
using USlider = Eng::Slider;

} // namespace Lorq
