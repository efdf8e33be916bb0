/*
 * Builds the object tree that windows are parented under and publishes each part as a handle in
 * TransformHub, which is the state these methods share. Init must make the canvas before the layer
 * parents, because LayoutOne hangs each parent under TransformHub::rootUI. Clear takes the tree
 * down again and empties those handles.
 */
#include "framework/ui/WindowLayoutHelper.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/base/GameConst.h"
#include "framework/resources/TransformHub.h"
#include "framework/ui/WindowOrderHelper.h"
#include "framework/util/TransUtil.h"

namespace Lorq {

namespace {
// The object gets a RectTransform from the start; CreateGameCanvas depends on that when it casts
// the canvas's transform to read its rect.
std::shared_ptr<Eng::GameObject> CreateKeptRect(const std::string& pName) {
    auto go = Eng::GameObject::CreateWith(pName, std::make_shared<Eng::RectTransform>());
    Eng::DontDestroyOnLoad(go.get());
    go->transform()->ResetLocal();
    return go;
}

// A handle that is empty, or whose object is already gone, is just reset, so Clear can run without
// a preceding Init.
void DestroyAnchor(Eng::Handle<Eng::Transform>& pAnchor) {
    // At once: a window's transition must not run on into a controller that is being dropped.
    if (Eng::Transform* t = pAnchor.Get()) Eng::DestroyImmediate(t->gameObject());
    pAnchor.Reset();
}
} // namespace

void WindowLayoutHelper::Init() {
    CreateGameCanvas();
    LayoutLayer();
}

void WindowLayoutHelper::CreateGameCanvas() {
    auto eventSystem = TransUtil::CreateDontSaveGo("EventSystem");
    eventSystem->AddComponent<Eng::EventSystem>();
    TransformHub::eventSystem = TransformHub::HandleOf(eventSystem->transform());

    auto camera = CreateKeptRect("UICamera");
    camera->AddComponent<Eng::Camera>();
    TransformHub::uiCamera = TransformHub::HandleOf(camera->transform());

    auto canvas = CreateKeptRect("Canvas");
    canvas->layer = Eng::LayerMask::kUI;
    canvas->AddComponent<Eng::Canvas>();
    TransformHub::mainCanvas = TransformHub::HandleOf(canvas->transform());

    Eng::RectTransform* root = TransUtil::CreateRectTransform("RootUI", canvas->transform());
    TransformHub::rootUI = TransformHub::HandleOf(root);

    // The camera is set up first, then AjustCanvas attaches it to the canvas and applies the
    // scaler. The size stored below must be read after both, or it would not be the scaled one.
    AjustUICamera();
    AjustCanvas();

    auto* rect = static_cast<Eng::RectTransform*>(canvas->transform());
    TransformHub::winHeight = rect->rect().height;
    TransformHub::winWidth = rect->rect().width;
}

void WindowLayoutHelper::AjustUICamera() {
    Eng::Transform* t = TransformHub::uiCamera.Get();
    Eng::Camera* camera = t ? t->gameObject()->GetComponent<Eng::Camera>() : nullptr;
    if (!camera) return;
    camera->orthographicSize = 6.3999996f;
    camera->farClipPlane = 4000;
    // The mask is a bit set, so the layer index is shifted into its bit. Objects on other layers
    // are not drawn by this camera, which is why WindowLoadHelper moves new windows to kUI.
    camera->cullingMask = 1 << Eng::LayerMask::kUI;
}

void WindowLayoutHelper::AjustCanvas() {
    Eng::Transform* t = TransformHub::mainCanvas.Get();
    Eng::Transform* cameraT = TransformHub::uiCamera.Get();
    if (!t) return;
    Eng::GameObject* go = t->gameObject();
    auto* canvas = go->GetComponent<Eng::Canvas>();
    canvas->renderMode = Eng::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(cameraT ? cameraT->gameObject()->GetComponent<Eng::Camera>() : nullptr);
    auto scaler = go->AddComponent<Eng::CanvasScaler>();
    scaler->uiScaleMode = Eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = Eng::CanvasScaler::ScreenMatchMode::Expand;
    // With Expand the smaller of the two ratios sets the scale. For a 720 x 1280 reference, a 1440
    // x 1920 screen gives min(2, 1.5) = 1.5 and a canvas of 960 x 1280.
    scaler->referenceResolution = {static_cast<float>(GameConst::kUIWidth), static_cast<float>(GameConst::kUIHeight)};
    scaler->Apply();
    go->AddComponent<Eng::GraphicRaycaster>();
}

void WindowLayoutHelper::LayoutLayer() {
    // Only the first layer of each group gets an object; Middle1 and Middle2, for instance, have
    // none of their own.
    TransformHub::bottomUI = TransformHub::HandleOf(LayoutOne(UViewLayer::Bottom));
    TransformHub::middleUI = TransformHub::HandleOf(LayoutOne(UViewLayer::Middle));
    TransformHub::topUI = TransformHub::HandleOf(LayoutOne(UViewLayer::Top));
    TransformHub::screenUI = TransformHub::HandleOf(LayoutOne(UViewLayer::Screen));
}

Eng::RectTransform* WindowLayoutHelper::LayoutOne(UViewLayer pLayer) {
    Eng::RectTransform* rt = TransUtil::CreateRectTransform("L" + std::string(UViewLayerName(pLayer)), TransformHub::rootUI.Get());
    // Stretched and reset by CreateRectTransform; only the depth band is left to set.
    rt->SetLocalPosition({0, 0, static_cast<float>(WindowOrderHelper::GetLayerBaseZPos(pLayer))});
    return rt;
}

void WindowLayoutHelper::Clear() {
    // Destroying the canvas takes RootUI and the layer parents with it, so their handles only need
    // resetting.
    DestroyAnchor(TransformHub::eventSystem);
    DestroyAnchor(TransformHub::uiCamera);
    DestroyAnchor(TransformHub::mainCanvas);
    TransformHub::rootUI.Reset();
    TransformHub::bottomUI.Reset();
    TransformHub::middleUI.Reset();
    TransformHub::topUI.Reset();
    TransformHub::screenUI.Reset();
}

} // namespace Lorq
