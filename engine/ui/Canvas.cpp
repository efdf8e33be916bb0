/*
 * Keeps a shared list of enabled canvases and fits the root ones to the screen. OnEnable puts a
 * canvas on the list; OnDisable and the destructor take it off. UpdateRootCanvases walks the list
 * and calls UpdateRootLayout, which settles the scale factor first and derives size, position and
 * scale from it. Which canvas is a root, and whose order a canvas sorts with, is worked out from
 * the ancestors on every call, so reparenting needs no bookkeeping here.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasScaler.h"

namespace Eng {

namespace {
std::vector<Canvas*> sCanvases;

void Forget(Canvas* pCanvas) { sCanvases.erase(std::remove(sCanvases.begin(), sCanvases.end(), pCanvas), sCanvases.end()); }

// Starts at the parent, so a canvas never finds itself; disabled canvases are passed over and the
// climb goes on.
Canvas* EnabledCanvasAbove(const Transform* pTransform) {
    for (Transform* t = pTransform->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}
} // namespace

// Also covers a canvas that goes away without OnDisable, which would leave a dangling pointer in
// the list.
Canvas::~Canvas() { Forget(this); }

Camera* Canvas::worldCamera() const { return mCamera.Get(); }

void Canvas::SetWorldCamera(Camera* pCamera) {
    // shared_from_this requires that a shared_ptr already owns the camera; null clears the handle.
    mCamera = pCamera ? Handle<Camera>(std::static_pointer_cast<Camera>(pCamera->shared_from_this())) : Handle<Camera>();
}

void Canvas::SetScaleFactor(float pFactor) {
    // A factor of zero or less becomes 1, because the layout divides by it.
    mScaleFactor = pFactor > 0 ? pFactor : 1;
    if (isRootCanvas()) UpdateRootLayout();
}

bool Canvas::isRootCanvas() const { return !transform() || EnabledCanvasAbove(transform()) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (Canvas* above = root->transform() ? EnabledCanvasAbove(root->transform()) : nullptr) root = above;
    return const_cast<Canvas*>(root);
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // Climbs until a canvas overrides sorting or has no enabled canvas above it.
    while (!c->overrideSorting) {
        Canvas* above = c->transform() ? EnabledCanvasAbove(c->transform()) : nullptr;
        if (!above) break;
        c = above;
    }
    return c;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::UpdateRootLayout() {
    RectTransform* rt = rectTransform();
    if (!rt || !gameObject() || !isRootCanvas()) return;
    // An enabled scaler overwrites the stored factor on every layout, so a value from
    // SetScaleFactor lasts only without one.
    if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) mScaleFactor = scaler->ComputeScaleFactor();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // On a 1080 x 1920 screen with factor 1.5 this is 720 x 1280 units; centred at (540, 960) and
    // scaled by 1.5, it spans exactly the screen's pixels.
    const Vector2 size{w / mScaleFactor, h / mScaleFactor};
    // The setters return at once when nothing changes: this runs before every raycast and draw.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta(size);
    rt->SetPivot({0.5f, 0.5f});
    if (!rt->parent()) {
        rt->SetLocalPosition({w / 2, h / 2, rt->localPosition().z});
        rt->SetLocalScale({mScaleFactor, mScaleFactor, mScaleFactor});
    } else {
        // Under a plain object: place it in world space all the same.
        rt->SetPosition({w / 2, h / 2, rt->position().z});
        // Divides out the parent's scale so the world scale is still the factor: 1.5 under a
        // parent scaled by 2 gives 0.75. A zero parent scale would divide by zero, so the factor
        // is used as it is.
        const Vector3 parentScale = rt->parent()->lossyScale();
        rt->SetLocalScale({parentScale.x != 0 ? mScaleFactor / parentScale.x : mScaleFactor,
                           parentScale.y != 0 ? mScaleFactor / parentScale.y : mScaleFactor, mScaleFactor});
    }
}

const std::vector<Canvas*>& Canvas::allCanvases() { return sCanvases; }

void Canvas::UpdateRootCanvases() {
    for (Canvas* c : sCanvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateRootLayout();
}

void Canvas::OnEnable() {
    // The check keeps a canvas from being listed twice.
    if (std::find(sCanvases.begin(), sCanvases.end(), this) == sCanvases.end()) sCanvases.push_back(this);
    if (!rectTransform())
        Log::Error("Canvas on \"" + gameObject()->name + "\": the object has no RectTransform, so its UI cannot be laid out.");
    UpdateRootLayout();
}

void Canvas::OnDisable() { Forget(this); }

namespace {
constexpr EnumName kRenderModes[] = {{"ScreenSpaceOverlay", static_cast<int>(Canvas::RenderMode::ScreenSpaceOverlay)},
                                     {"ScreenSpaceCamera", static_cast<int>(Canvas::RenderMode::ScreenSpaceCamera)}};
} // namespace

const ComponentFields& Canvas::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<Canvas>("Canvas", nullptr,
                                                                       {
                                                                           {"renderMode", &Canvas::renderMode, kRenderModes},
                                                                           {"overrideSorting", &Canvas::overrideSorting},
                                                                           {"sortingOrder", &Canvas::sortingOrder},
                                                                           {"planeDistance", &Canvas::planeDistance},
                                                                           {nullptr, &Canvas::mCamera},
                                                                           {nullptr, &Canvas::mScaleFactor},
                                                                       });
    return sFields;
}

} // namespace Eng
