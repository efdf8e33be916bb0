#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Eng {

// One vertex of a 2D mesh: a position, a colour and a texture coordinate (0..1 from the
// texture's lower-left corner). UI meshes hold local rectangle positions; the renderer takes
// target pixels, lower-left origin.
struct UIVertex {
    Vector2 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
};

} // namespace Eng
