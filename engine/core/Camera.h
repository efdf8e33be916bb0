#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Eng {

// An orthographic camera: it sees orthographicSize world units above and below its position,
// and as much sideways as the screen's aspect gives. Screen points are pixels from the lower left.
class Camera : public Component {
public:
    const char* TypeName() const override { return "Camera"; }

    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;                                 // draw order among cameras
    int cullingMask = -1;                          // render layers seen: bit n for GameObject::layer n (LayerMask)
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1}; // what the main camera clears the screen to

    float aspect() const;
    Vector3 forward() const;
    // pScreen.z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 pScreen) const;
    Vector3 WorldToScreenPoint(Vector3 pWorld) const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;
    std::shared_ptr<Component> Clone() const override;

private:
    static std::vector<Camera*>& AllCameras();
};

} // namespace Eng
