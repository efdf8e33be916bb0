#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace Eng {

class Camera;
class RectTransform;

// The root of a UI tree. A root canvas covers the screen: its rectangle is the screen's size in
// canvas units (screen pixels / scaleFactor, see CanvasScaler) and its scale is scaleFactor, so
// that every UI rectangle's world position is in screen pixels, origin at the lower-left corner.
// Canvases need a RectTransform.
//
// Drawing order: canvases draw in ascending sorting order, after the world's sprites; ties keep
// the order in which the canvases were met in the hierarchy (roots in scene order, nested
// canvases depth first). A nested canvas draws as part of its parent unless overrideSorting
// gives it its own sortingOrder. Inside a canvas, graphics draw in hierarchy order (parents
// before children, siblings in order), so later graphics are on top and take pointer input first.
//
// Render mode ScreenSpaceCamera ties the canvas to worldCamera: the canvas shows only the objects
// on render layers in that camera's culling mask. Overlay canvases show every layer.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    ~Canvas() override;
    const char* TypeName() const override { return "Canvas"; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100;
    bool overrideSorting = false; // nested canvases only: use sortingOrder
    int sortingOrder = 0;

    Camera* worldCamera() const;
    void SetWorldCamera(Camera* pCamera);

    float scaleFactor() const { return mScaleFactor; }
    void SetScaleFactor(float pFactor);

    // Whether no enabled canvas is above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sortingOrder this one draws with: itself when root or overriding.
    const Canvas* sortingCanvas() const;
    int renderOrder() const { return sortingCanvas()->sortingOrder; }
    RectTransform* rectTransform() const;

    // Sizes a root canvas to the screen (the canvas scaler's factor applied). Done before every
    // raycast and draw, and when a canvas or scaler is enabled.
    void UpdateRootLayout();
    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();
    static void UpdateRootCanvases();

    void OnEnable() override;
    void OnDisable() override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

private:
    Handle<Camera> mCamera;
    float mScaleFactor = 1;
};

} // namespace Eng
