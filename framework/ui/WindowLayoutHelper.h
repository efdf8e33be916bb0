#pragma once
#include "engine/core/RectTransform.h"
#include "framework/ui/UViewLayer.h"

namespace Lorq {

// The objects every window lives in: the event system, the UI camera, the screen-space canvas
// (scaled to the 720 x 1280 reference, expanding), "RootUI" and one parent per layer group at its
// depth band. Kept across scene loads, from the window manager's Init to its Dispose.
class WindowLayoutHelper {
public:
    static void Init();
    static void Clear();
    static void CreateGameCanvas();
    static void LayoutLayer();
    static Eng::RectTransform* LayoutOne(UViewLayer pLayer);
    static void AjustUICamera();
    static void AjustCanvas();
};

} // namespace Lorq
