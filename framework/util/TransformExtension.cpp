/*
 * Puts a transform into its neutral local state; TransUtil::AddChild uses it on fresh copies.
 */
#include "framework/util/TransformExtension.h"

namespace Lorq {

void TransformExtension::Identify(Eng::Transform* pTrans) {
    if (!pTrans) return;
    pTrans->SetLocalScale(Eng::Vector3::one());
    pTrans->SetLocalPosition(Eng::Vector3::zero());
    pTrans->SetLocalRotation(Eng::Quaternion::identity());
}

} // namespace Lorq
