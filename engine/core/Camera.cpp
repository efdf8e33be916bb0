/*
 * Maps between screen pixels and world points for an orthographic view and finds the main camera
 * in a shared list. The list holds raw pointers that OnEnable adds and OnDisable removes, so each
 * camera must get its OnDisable before it is destroyed.
 */
#include "engine/core/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace Eng {

std::vector<Camera*>& Camera::AllCameras() {
    static std::vector<Camera*> sCameras;
    return sCameras;
}

void Camera::OnEnable() { AllCameras().push_back(this); }

void Camera::OnDisable() { std::erase(AllCameras(), this); }

Camera* Camera::main() {
    // The list is in order of enabling, so among several tagged cameras the one enabled earliest
    // wins.
    for (Camera* c : AllCameras())
        if (c->isActiveAndEnabled() && c->gameObject()->tag == "MainCamera") return c;
    return nullptr;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

Vector3 Camera::forward() const { return transform()->rotation() * Vector3::forward(); }

Vector3 Camera::ScreenToWorldPoint(Vector3 pScreen) const {
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    // With size 5 on a 1000 by 500 screen the aspect is 2, so pixel (750, 250) becomes local (5,
    // 0).
    const Vector3 local{(pScreen.x / w - 0.5f) * 2 * orthographicSize * aspect(), (pScreen.y / h - 0.5f) * 2 * orthographicSize, pScreen.z};
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 pWorld) const {
    // Undoes ScreenToWorldPoint in reverse order: position first, then rotation.
    const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (pWorld - transform()->position());
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    return {(local.x / (2 * orthographicSize * aspect()) + 0.5f) * w, (local.y / (2 * orthographicSize) + 0.5f) * h, local.z};
}

std::shared_ptr<Component> Camera::Clone() const {
    // The copy is not in the camera list until its own OnEnable runs.
    auto c = std::make_shared<Camera>();
    c->orthographicSize = orthographicSize;
    c->nearClipPlane = nearClipPlane;
    c->farClipPlane = farClipPlane;
    c->depth = depth;
    c->cullingMask = cullingMask;
    c->backgroundColor = backgroundColor;
    return c;
}

} // namespace Eng
