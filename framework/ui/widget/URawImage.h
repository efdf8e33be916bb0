#pragma once
#include "engine/ui/RawImage.h"

namespace Lorq {

// The framework's raw image (a texture or a render texture such as a video's target): the engine's kind under the name templates and code use. Templates
// name it "URawImage" (registered with the engine kind's field table, UIComponentTypes).
using URawImage = Eng::RawImage;

} // namespace Lorq
