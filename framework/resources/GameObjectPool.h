#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "framework/base/ExList.h"

namespace Lorq {

// Inactive instances of one thing, handed out oldest first; new ones are cloned from the pool's
// parked original. The scene owns the objects: the pool keeps weak handles, and an instance
// destroyed elsewhere is skipped.
class GameObjectPool {
public:
    GameObjectPool() = default;
    explicit GameObjectPool(Eng::GameObject* pGo);

    // Parks pGo (active, moved far away, inactive) and makes it the original of a new pool.
    static GameObjectPool Init(Eng::GameObject* pGo);

    // An active instance: the oldest pooled one, or a clone of the original under the clone parent.
    // Null (with an error line) when the pool is empty and its original is gone.
    std::shared_ptr<Eng::GameObject> Get();
    // Deactivates pGo and pools it. Returning an instance that is already pooled is ignored.
    void Return(Eng::GameObject* pGo);
    // Destroys every pooled instance; the original stays.
    void ClearClone();

    Eng::GameObject* origineGo() const { return mOrigineGo.Get(); }
    int count() const { return mPool.Count(); }

    static inline const Eng::Vector3 mMissingPos{20000, 20000, 20000};

private:
    Eng::Handle<Eng::GameObject> mOrigineGo;
    Eng::Handle<Eng::Transform> mParent;
    ExList<Eng::Handle<Eng::GameObject>> mPool;
};

} // namespace Lorq
