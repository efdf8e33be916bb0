/*
 * Reuses scene objects by switching them on and off. Return queues a weak handle at the back, and
 * Get takes handles from the front until one still locks, cloning only when none does. The
 * original has to be alive when the pool is built, because both the clone source and the parent
 * for clones are taken from it.
 */
#include "framework/resources/GameObjectPool.h"

#include "framework/base/TLogger.h"
#include "framework/resources/TransformHub.h"

namespace Lorq {

GameObjectPool::GameObjectPool(Eng::GameObject* pGo) {
    if (!Eng::IsAlive(pGo)) return;
    mOrigineGo = pGo->shared();
    // Read once here: clones go under this parent even if the original is moved elsewhere later.
    mParent = TransformHub::HandleOf(pGo->transform()->parent());
}

GameObjectPool GameObjectPool::Init(Eng::GameObject* pGo) {
    if (Eng::IsAlive(pGo)) {
        pGo->SetActive(true);
        pGo->transform()->SetPosition(mMissingPos);
        pGo->SetActive(false);
    }
    return GameObjectPool(pGo);
}

std::shared_ptr<Eng::GameObject> GameObjectPool::Get() {
    std::shared_ptr<Eng::GameObject> go;
    while (!go && !mPool.Empty()) go = mPool.PopFirst().Lock(); // skip instances destroyed meanwhile
    if (!go) {
        Eng::GameObject* original = mOrigineGo.Get();
        if (!original) {
            TLogger::Error("GameObjectPool: the original is gone; nothing to clone");
            return nullptr;
        }
        go = Eng::Instantiate(*original, mParent.Get());
        // Gives the clone the original's exact name, whatever Instantiate called it.
        go->name = original->name;
    }
    go->SetActive(true);
    return go;
}

void GameObjectPool::Return(Eng::GameObject* pGo) {
    if (!Eng::IsAlive(pGo)) return;
    pGo->SetActive(false);
    Eng::Handle<Eng::GameObject> handle(pGo->shared());
    // A second entry would hand one object to two callers.
    if (mPool.Contains(handle)) {
        TLogger::Warning("GameObjectPool: '" + pGo->name + "' is already in its pool; ignored");
        return;
    }
    mPool.Add(handle);
}

void GameObjectPool::ClearClone() {
    for (const auto& handle : mPool)
        if (Eng::GameObject* go = handle.Get()) Eng::Destroy(go);
    mPool.Clear();
}

} // namespace Lorq
