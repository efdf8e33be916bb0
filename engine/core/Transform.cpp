/*
 * Places objects in a tree and converts between local and world space. Only local values are
 * stored; world values are worked out on each call by recursing through the parents, so moving a
 * parent moves its descendants without any update. The shared_ptr list that holds an object, its
 * parent's children or its scene's roots, also gives the sibling order. Reparenting moves the
 * entry between lists, then rewrites the local values if the world pose is to stay.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Eng {

std::vector<std::shared_ptr<GameObject>>& Transform::OwnerList() const {
    if (mParent) return mParent->mChildren;
    return gameObject()->scene()->mRoots;
}

Transform* Transform::GetChild(int pIndex) const {
    if (pIndex < 0 || pIndex >= childCount()) return nullptr;
    return mChildren[pIndex]->transform();
}

// Backtracks: for "arm/hand", an arm without a hand does not end the search, and the next child
// named arm is tried. Destroyed children are passed over.
Transform* Transform::Find(const std::string& pPath) const {
    const size_t slash = pPath.find('/');
    const std::string head = pPath.substr(0, slash);
    for (const auto& child : mChildren) {
        if (child->destroyed() || child->name != head) continue;
        if (slash == std::string::npos) return child->transform();
        if (Transform* found = child->transform()->Find(pPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return t;
}

// A transform counts as its own child here, so SetParent also refuses to make it its own parent.
bool Transform::IsChildOf(const Transform* pOther) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == pOther) return true;
    return false;
}

void Transform::SetParent(Transform* pParent, bool pWorldPositionStays) {
    if (pParent == mParent) return;
    if (pParent && pParent->IsChildOf(this)) {
        Log::Error("SetParent: a transform cannot become a child of its own descendant.");
        return;
    }
    GameObject* go = gameObject();
    const bool wasActive = go->activeInHierarchy();
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    // Must be fetched before mParent changes, since OwnerList picks the list from it.
    auto& from = OwnerList();
    auto it = std::find_if(from.begin(), from.end(), [go](const std::shared_ptr<GameObject>& o) { return o.get() == go; });
    if (it == from.end()) return;
    // This copy keeps the object alive between leaving the old list and entering the new one.
    auto keep = *it;
    from.erase(it);

    mParent = pParent;
    Scene* scene = pParent ? pParent->gameObject()->scene() : go->scene();
    if (!pParent && !scene) scene = SceneManager::GetActiveScene();
    // The whole subtree takes the new scene, and does so before the push below, because a
    // parentless object's list is found through its scene.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->mScene = scene;
        for (auto& c : g->transform()->mChildren) stack.push_back(c.get());
    }
    OwnerList().push_back(keep);

    if (pWorldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = mParent ? mParent->lossyScale() : Vector3::one();
        // World scale 6 under parent scale 2 gives local 3; a zero parent scale keeps the world
        // value.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        mLocalScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)};
    }
    go->PropagateActive(wasActive);
}

int Transform::GetSiblingIndex() const {
    const auto& list = OwnerList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int pIndex) {
    auto& list = OwnerList();
    const int from = GetSiblingIndex();
    if (from < 0) return;
    // The index is the place in the finished list: moving A in A B C D to 2 gives B C A D.
    const int to = std::clamp(pIndex, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto item = list[from];
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
}

Vector3 Transform::position() const { return mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition; }

void Transform::SetPosition(Vector3 pPos) { mLocalPosition = mParent ? mParent->InverseTransformPoint(pPos) : pPos; }

Quaternion Transform::rotation() const { return mParent ? mParent->rotation() * mLocalRotation : mLocalRotation; }

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quaternion pRot) { mLocalRotation = mParent ? Quaternion::Inverse(mParent->rotation()) * pRot : pRot; }

Vector3 Transform::lossyScale() const { return mParent ? Vector3::Scale(mParent->lossyScale(), mLocalScale) : mLocalScale; }

Vector3 Transform::TransformPoint(Vector3 pLocal) const {
    const Vector3 p = rotation() * Vector3::Scale(lossyScale(), pLocal);
    return position() + p;
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale. An axis with zero
// scale yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 pWorld) const {
    const Vector3 rel = Quaternion::Inverse(rotation()) * (pWorld - position());
    const Vector3 s = lossyScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(rel.x, s.x), div(rel.y, s.y), div(rel.z, s.z)};
}

void Transform::ResetLocal() {
    mLocalPosition = Vector3::zero();
    mLocalRotation = Quaternion::identity();
    mLocalScale = Vector3::one();
}

// Parent and children are not copied, so the clone starts detached.
std::shared_ptr<Component> Transform::Clone() const {
    auto t = std::make_shared<Transform>();
    t->mLocalPosition = mLocalPosition;
    t->mLocalRotation = mLocalRotation;
    t->mLocalScale = mLocalScale;
    return t;
}

} // namespace Eng
