/*
 * Adds a small z turn to the object's local rotation each frame and keeps no angle of its own.
 */
#include "framework/ui/widget/URotateAnim.h"

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace Lorq {

void URotateAnim::Update() {
    Eng::Transform* t = transform();
    // Scaling by the frame time keeps the rate independent of the frame rate: speed 90 over 0.02 s
    // turns 1.8 degrees. A negative speed turns the other way.
    t->SetLocalRotation(t->localRotation() * Eng::Quaternion::Euler({0, 0, speed * Eng::Time::deltaTime()}));
}

const Eng::ComponentFields& URotateAnim::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<URotateAnim>("URotateAnim", nullptr,
                                                                                      {
                                                                                          {"speed", &URotateAnim::speed},
                                                                                      });
    return sFields;
}

} // namespace Lorq
