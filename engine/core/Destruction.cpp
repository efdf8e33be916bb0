/*
 * Ends objects in two stages: hooks run and links are cut first, memory goes later. Queue fills
 * pending, RunPending drains it through Now, and Now parks what it tore down in the graveyard,
 * which ReleaseGraveyard empties last. The stages share sDeath, which has no lock, so calls must
 * not overlap across threads.
 */
#include "engine/core/Destruction.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/PlayerLoop.h"

namespace Eng {

namespace {

struct DestructionState {
    // Weak, so a queued object that is freed before the frame ends is skipped when lock() returns
    // null.
    std::vector<std::weak_ptr<Object>> pending;
    std::vector<std::weak_ptr<Object>> batch;
    std::vector<std::shared_ptr<Object>> graveyard;
    std::vector<std::shared_ptr<Object>> graveBatch;
};

DestructionState sDeath;

void ReleaseGraveyard() {
    while (!sDeath.graveyard.empty()) {
        // Swapped out first, so a destructor that reaches Now pushes to graveyard and not to the
        // vector being cleared.
        sDeath.graveBatch.swap(sDeath.graveyard);
        sDeath.graveBatch.clear(); // a destructor may destroy more: the loop takes those too
    }
}

} // namespace

void Destruction::Reserve() {
    sDeath.pending.reserve(256);
    sDeath.batch.reserve(256);
    sDeath.graveyard.reserve(256);
    sDeath.graveBatch.reserve(256);
}

void Destruction::Queue(Object* pObj) {
    if (!pObj || pObj->destroyed()) return;
    sDeath.pending.push_back(pObj->weak_from_this());
}

void Destruction::RunPending() {
    while (!sDeath.pending.empty()) {
        // Hooks that call Destroy push to pending, not to the batch being iterated. An object
        // queued twice is already destroyed the second time, and Now returns.
        sDeath.batch.swap(sDeath.pending);
        for (auto& weak : sDeath.batch)
            if (auto obj = weak.lock()) Now(obj.get());
        sDeath.batch.clear();
    }
    ReleaseGraveyard();
}

void Destruction::Clear() { sDeath.pending.clear(); }

void Destruction::TearDown(GameObject* pObj, bool pWasActive) {
    // Set before the hooks, so a nested Destroy of this object returns early. It also makes
    // activeInHierarchy false, which is why the caller works out pWasActive beforehand.
    pObj->mDestroyed = true;
    // By index with a strong reference: OnDisable and OnDestroy may add or destroy components.
    for (size_t i = 0; i < pObj->components().size(); ++i) {
        auto c = pObj->components()[i];
        if (c->destroyed()) continue;
        if (pWasActive && c->mEnabledCalled) {
            c->mEnabledCalled = false;
            PlayerLoop::Guard("OnDisable", c.get(), [&] { c->OnDisable(); });
        }
        // A component attached to an inactive object that never woke gets no OnDestroy.
        if (c->mAwoken) PlayerLoop::Guard("OnDestroy", c.get(), [&] { c->OnDestroy(); });
        c->mDestroyed = true;
        PlayerLoop::StopRoutinesOf(c.get());
        PlayerLoop::Unregister(c.get());
    }
    Transform* t = pObj->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        TearDown(child, pWasActive && child->activeSelf());
    }
}

void Destruction::Now(Object* pObj) {
    if (!pObj || pObj->destroyed()) return;
    auto keep = pObj->shared_from_this();
    if (auto* go = dynamic_cast<GameObject*>(pObj)) {
        TearDown(go, go->activeInHierarchy());
        auto& owner = go->transform()->OwnerList();
        std::erase_if(owner, [go](const std::shared_ptr<GameObject>& o) { return o.get() == go; });
        go->transform()->mParent = nullptr;
        // Children still in the transform's list live on through this one reference.
        sDeath.graveyard.push_back(std::move(keep));
        return;
    }
    auto* c = static_cast<Component*>(pObj);
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject.");
        return;
    }
    GameObject* go = c->gameObject();
    if (c->mEnabledCalled) {
        c->mEnabledCalled = false;
        PlayerLoop::Guard("OnDisable", c, [&] { c->OnDisable(); });
    }
    if (c->mAwoken) PlayerLoop::Guard("OnDestroy", c, [&] { c->OnDestroy(); });
    c->mDestroyed = true;
    PlayerLoop::StopRoutinesOf(c);
    PlayerLoop::Unregister(c);
    if (go) go->RemoveComponent(c);
    sDeath.graveyard.push_back(std::move(keep));
}

void Destroy(Object* pObj) { Destruction::Queue(pObj); }
void DestroyImmediate(Object* pObj) { Destruction::Now(pObj); }

} // namespace Eng
