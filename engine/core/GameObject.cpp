/*
 * Builds, finds, activates, moves and copies the object tree. A parent's transform or a scene's
 * root list owns each object placed in it, while the object owns its components, its transform
 * among them. Hooks follow the effective active state: AttachComponent runs them for a component
 * joining an active object, PropagateActive when a SetActive changes that state for a subtree. The
 * flags mAwoken and mEnabledCalled, shared by both paths and by Destruction, keep a hook from
 * running twice.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/loop/PlayerLoop.h"

namespace Eng {

namespace detail {
Scene* TargetSceneForNewObjects();
Scene* KeptObjectsScene();
} // namespace detail

GameObject::GameObject(std::string pName) : Object(std::move(pName)) {}
GameObject::~GameObject() {
    // Components someone else still holds must not point at a freed object.
    for (auto& c : mComponents) c->mGameObject = nullptr;
}

std::shared_ptr<GameObject> GameObject::Create(std::string pName, Transform* pParent) {
    return CreateWith(std::move(pName), std::make_shared<Transform>(), pParent);
}

// pTransform must not belong to an object yet, since AttachComponent refuses one that does. A
// parent that is no longer alive counts as none, and the object becomes a root.
std::shared_ptr<GameObject> GameObject::CreateWith(std::string pName, std::shared_ptr<Transform> pTransform, Transform* pParent) {
    std::shared_ptr<GameObject> go(new GameObject(std::move(pName)));
    // A plain pointer: the owning reference is the one AttachComponent stores in mComponents.
    go->mTransform = pTransform.get();
    if (pParent && IsAlive(pParent)) {
        go->mScene = pParent->gameObject()->mScene;
        go->mTransform->mParent = pParent;
        pParent->mChildren.push_back(go);
    } else {
        go->mScene = detail::TargetSceneForNewObjects();
        go->mScene->mRoots.push_back(go);
    }
    // Attached only after the object is linked to its parent or scene, because AttachComponent
    // asks activeInHierarchy whether to run the hooks.
    go->AttachComponent(pTransform);
    return go;
}

GameObject* GameObject::Find(const std::string& pName) {
    // Depth first, a parent before its children. An inactive object ends the search of its whole
    // branch, so an active child below it is not found.
    std::function<GameObject*(GameObject*)> search = [&](GameObject* go) -> GameObject* {
        if (!go->activeInHierarchy()) return nullptr;
        if (go->name == pName) return go;
        for (const auto& child : go->mTransform->mChildren)
            if (GameObject* found = search(child.get())) return found;
        return nullptr;
    };
    auto searchScene = [&](Scene* s) -> GameObject* {
        if (!s) return nullptr;
        for (const auto& root : s->GetRootGameObjects())
            if (GameObject* found = search(root.get())) return found;
        return nullptr;
    };
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        if (GameObject* found = searchScene(SceneManager::GetSceneAt(i))) return found;
    return searchScene(detail::KeptObjectsScene());
}

// Walks up the parents: one inactive or destroyed ancestor makes the whole branch inactive.
bool GameObject::activeInHierarchy() const {
    if (!mActiveSelf || mDestroyed) return false;
    Transform* parent = mTransform ? mTransform->parent() : nullptr;
    return parent ? parent->gameObject()->activeInHierarchy() : true;
}

void GameObject::SetActive(bool pActive) {
    if (mActiveSelf == pActive || mDestroyed) return;
    // Read before the flag changes, so PropagateActive can compare old and new. Under an inactive
    // parent both are false and no hook runs.
    const bool was = activeInHierarchy();
    mActiveSelf = pActive;
    PropagateActive(was);
}

void GameObject::PropagateActive(bool pWasActive) {
    const bool now = activeInHierarchy();
    if (now == pWasActive) return;
    // By index with a strong reference: a hook may add or destroy components. A component added by
    // a hook already had its OnEnable from AttachComponent and is not enabled twice.
    for (size_t i = 0; i < mComponents.size(); ++i) {
        auto c = mComponents[i];
        if (c->destroyed()) continue;
        if (now) {
            if (!c->mAwoken) {
                c->mAwoken = true;
                PlayerLoop::Guard("Awake", c.get(), [&] { c->Awake(); });
            }
            // Checked again because Awake may have disabled or destroyed the component,
            // deactivated the object, or already led to OnEnable.
            if (c->enabled() && !c->mEnabledCalled && !c->destroyed() && activeInHierarchy()) {
                c->mEnabledCalled = true;
                PlayerLoop::Guard("OnEnable", c.get(), [&] { c->OnEnable(); });
            }
        } else if (c->mEnabledCalled) {
            c->mEnabledCalled = false;
            PlayerLoop::Guard("OnDisable", c.get(), [&] { c->OnDisable(); });
        }
    }
    for (size_t i = 0; i < mTransform->mChildren.size(); ++i) {
        auto child = mTransform->mChildren[i]; // a hook may destroy the child or move it away
        // A child with its own flag set shared this object's old state, so pWasActive holds for it
        // too. A child switched off itself was inactive before and stays so.
        if (child->mActiveSelf && !child->mDestroyed) child->PropagateActive(pWasActive);
    }
}

void GameObject::AttachComponent(const std::shared_ptr<Component>& pComponent) {
    if (!pComponent || pComponent->mGameObject) {
        Log::Error("AttachComponent: the component is missing or already attached.");
        return;
    }
    pComponent->mGameObject = this;
    mComponents.push_back(pComponent);
    PlayerLoop::Register(pComponent.get());
    // On an inactive object the hooks wait for PropagateActive.
    if (!activeInHierarchy()) return;
    // Set before the hook, so an Awake that toggles the object does not make PropagateActive call
    // Awake again.
    pComponent->mAwoken = true;
    PlayerLoop::Guard("Awake", pComponent.get(), [&] { pComponent->Awake(); });
    if (pComponent->enabled() && !pComponent->mEnabledCalled && !pComponent->destroyed() && activeInHierarchy()) {
        pComponent->mEnabledCalled = true;
        PlayerLoop::Guard("OnEnable", pComponent.get(), [&] { pComponent->OnEnable(); });
    }
}

void GameObject::RemoveComponent(Component* pComponent) {
    auto it = std::find_if(mComponents.begin(), mComponents.end(),
                           [pComponent](const std::shared_ptr<Component>& c) { return c.get() == pComponent; });
    if (it == mComponents.end()) return;
    // Holds the component past the erase, which may drop the last other reference before
    // mGameObject is cleared.
    auto keep = *it;
    mComponents.erase(it);
    keep->mGameObject = nullptr;
}

void DontDestroyOnLoad(GameObject* pObj) {
    if (!IsAlive(pObj)) return;
    // Works on the root, so passing a child keeps the whole tree it belongs to.
    GameObject* root = pObj->transform()->root()->gameObject();
    Scene* kept = detail::KeptObjectsScene();
    if (root->mScene == kept) return;
    auto& roots = root->transform()->OwnerList();
    auto it = std::find_if(roots.begin(), roots.end(), [root](const std::shared_ptr<GameObject>& o) { return o.get() == root; });
    if (it == roots.end()) return;
    // Keeps the root alive between leaving one list and joining the other; no hooks run for the
    // move.
    auto keep = *it;
    roots.erase(it);
    kept->mRoots.push_back(keep);
    std::function<void(GameObject*)> setScene = [&](GameObject* go) {
        go->mScene = kept;
        for (const auto& child : go->transform()->mChildren) setScene(child.get());
    };
    setScene(root);
}

namespace {
std::shared_ptr<GameObject> CloneTree(const GameObject& pTemplate, Transform* pParent, bool pTopLevel) {
    std::shared_ptr<Component> clonedTransform = pTemplate.transform()->Clone();
    auto transform = std::dynamic_pointer_cast<Transform>(clonedTransform);
    if (!transform) transform = std::make_shared<Transform>();
    // Only the top copy is renamed: "Enemy" with a child "Gun" gives "Enemy(Clone)" with a child
    // "Gun".
    auto go = GameObject::CreateWith(pTopLevel ? pTemplate.name + "(Clone)" : pTemplate.name, transform, pParent);
    go->tag = pTemplate.tag;
    go->layer = pTemplate.layer;
    // Built inactive so that Awake and OnEnable run once the whole tree exists.
    if (pTopLevel) go->SetActive(false);
    else if (!pTemplate.activeSelf()) go->SetActive(false);
    for (const auto& c : pTemplate.components()) {
        if (c.get() == pTemplate.transform() || c->destroyed()) continue;
        auto copy = c->Clone();
        if (!copy) {
            Log::Warning(std::string("Instantiate: component ") + c->TypeName() + " of '" + pTemplate.name +
                         "' cannot be cloned and is left out.");
            continue;
        }
        // Set before attaching, so a disabled component gets no OnEnable when the tree is
        // activated.
        copy->SetEnabled(c->enabled());
        go->AttachComponent(copy);
    }
    // The returned pointer can be dropped, because CreateWith already put the child in the new
    // parent's list.
    for (int i = 0; i < pTemplate.transform()->childCount(); ++i)
        CloneTree(*pTemplate.transform()->GetChild(i)->gameObject(), go->transform(), false);
    return go;
}
} // namespace

std::shared_ptr<GameObject> Instantiate(const GameObject& pTemplate, Transform* pParent) {
    auto go = CloneTree(pTemplate, pParent, true);
    // Activation wakes the finished tree, parents before children. For an inactive template this
    // changes nothing, and the hooks wait for a later SetActive.
    go->SetActive(pTemplate.activeSelf());
    return go;
}

} // namespace Eng
