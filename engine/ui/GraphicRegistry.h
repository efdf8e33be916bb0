#pragma once
#include <vector>

#include "engine/math/Rect.h"

namespace Eng {

class Camera;
class Canvas;
class Graphic;

// The UI's graphics in drawing order (bottom first), with what their canvas groups, masks and
// canvases make of them. Rebuilt from the hierarchy before every raycast pass and draw; the list
// keeps its capacity, so a rebuild allocates nothing in the steady state.
class GraphicRegistry {
public:
    struct Element {
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr; // the canvas whose sorting order it draws with
        Camera* camera = nullptr;       // its root canvas's camera (ScreenSpaceCamera), or null
        float alpha = 1;                // canvas groups' alpha (the colour's own alpha not included)
        bool interactable = true;
        bool blocksRaycasts = true;
        bool raycastable = true; // its canvas takes pointer input
        bool clipped = false;
        Rect clip; // screen pixels, when clipped
        int order = 0;
        int batch = 0;    // which canvas met, in hierarchy order
        int sequence = 0; // position inside the walk
    };

    // Walks every enabled root canvas; culls objects whose layer the canvas's camera does not see.
    static void Rebuild();
    static const std::vector<Element>& elements();
};

} // namespace Eng
