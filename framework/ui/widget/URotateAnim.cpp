#include "framework/ui/widget/URotateAnim.h"

#include "engine/loop/Time.h"
#include "engine/core/Transform.h"

namespace Lorq {

void URotateAnim::Update() {
    Eng::Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * Eng::Quaternion::Euler({0, 0, speed * Eng::Time::deltaTime()}));
}

std::shared_ptr<Eng::Component> URotateAnim::Clone() const {
    auto copy = std::make_shared<URotateAnim>();
    copy->speed = speed;
    return copy;
}

} // namespace Lorq
