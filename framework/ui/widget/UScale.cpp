/*
 * Works out the resting and pressed scales at wake, then switches between them on pointer down and
 * up.
 */
#include "framework/ui/widget/UScale.h"

#include "engine/core/Transform.h"

namespace Lorq {

void UScale::Awake() {
    mDefaultScale = transform()->localScale();
    // Computed once, so later changes to mScale have no effect; 0.95 of a scale of 2 is 1.9.
    mTargetScale = mDefaultScale * mScale;
}

void UScale::OnPointerDown(Eng::PointerEventData& /*pData*/) { transform()->SetLocalScale(mTargetScale); }
void UScale::OnPointerUp(Eng::PointerEventData& /*pData*/) { transform()->SetLocalScale(mDefaultScale); }

std::shared_ptr<Eng::Component> UScale::Clone() const {
    auto copy = std::make_shared<UScale>();
    copy->mScale = mScale;
    return copy;
}

} // namespace Lorq
