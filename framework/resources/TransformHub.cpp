/*
 * Builds the pool parent on demand and wraps raw transforms in handles; since poolTransform keeps
 * only a handle, a destroyed parent is replaced on the next call.
 */
#include "framework/resources/TransformHub.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "framework/util/TransUtil.h"

namespace Lorq {

Eng::Transform* TransformHub::poolTransform() {
    if (Eng::Transform* t = sPoolTransform.Get()) return t;
    auto go = TransUtil::CreateDontSaveGo("GoPool");
    sPoolTransform = HandleOf(go->transform());
    return go->transform();
}

Eng::Handle<Eng::Transform> TransformHub::HandleOf(Eng::Transform* pTransform) {
    // A transform that is not alive yields an empty handle and does not reach shared_from_this.
    if (!Eng::IsAlive(pTransform)) return nullptr;
    return std::static_pointer_cast<Eng::Transform>(pTransform->shared_from_this());
}

} // namespace Lorq
