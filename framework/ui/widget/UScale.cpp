/*
 * Switches the local scale between two sizes worked out in Awake, one for pointer down and one for
 * pointer up.
 */
#include "framework/ui/widget/UScale.h"

#include "engine/core/Transform.h"

namespace Lorq {

// Both sizes are fixed here: an authored 2 with mScale 0.95 presses to 1.9. Changing mScale later
// has no effect, and the next release overwrites a scale set elsewhere.
void UScale::Awake() {
    mDefaultScale = transform()->localScale();
    mTargetScale = mDefaultScale * mScale;
}

void UScale::OnPointerDown(Eng::PointerEventData& /*pData*/) { transform()->SetLocalScale(mTargetScale); }
void UScale::OnPointerUp(Eng::PointerEventData& /*pData*/) { transform()->SetLocalScale(mDefaultScale); }

const Eng::ComponentFields& UScale::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UScale>("UScale", nullptr,
                                                                                 {
                                                                                     {"mScale", &UScale::mScale},
                                                                                 });
    return sFields;
}

} // namespace Lorq
