/*
 * Creates, copies, places and destroys scene objects through static methods that hold no state.
 * The copying methods instantiate first and then overwrite the copy's local transform, either with
 * neutral values or with the source's own. Rectangle work goes through one checked cast, so a
 * plain transform falls out as null and is left alone. The single-axis setters read the current
 * vector, change one part and write the whole back.
 */
#include "framework/util/TransUtil.h"

#include "engine/core/LayerMask.h"
#include "framework/base/TLogger.h"

namespace Lorq {

namespace {

// Gives null both for a null transform and for one that is not a UI rectangle, so callers need
// just one test.
Eng::RectTransform* AsRect(Eng::Transform* pTrans) { return dynamic_cast<Eng::RectTransform*>(pTrans); }

// The target comes first and the source second. Neither is checked here, so callers must rule out
// null before the call.
void CopyLocal(Eng::Transform* pTo, const Eng::Transform* pFrom) {
    pTo->SetLocalPosition(pFrom->localPosition());
    pTo->SetLocalScale(pFrom->localScale());
    pTo->SetLocalRotation(pFrom->localRotation());
}

} // namespace

void TransUtil::Destory(Eng::Object* pObj) {
    if (pObj) Eng::Destroy(pObj);
}

void TransUtil::DestoryImmediate(Eng::Object* pObj) {
    if (pObj) Eng::DestroyImmediate(pObj);
}

void TransUtil::ForChild(Eng::Transform* pParent, TvGameAction<Eng::Transform*>& pEach) {
    // The lambda picks the std::function overload, which does the walk. It holds pEach by
    // reference, which is enough because the walk ends before this call returns.
    ForChild(pParent, [&pEach](Eng::Transform* pChild) { pEach(pChild); });
}

void TransUtil::ForChild(Eng::Transform* pParent, const std::function<void(Eng::Transform*)>& pEach) {
    if (!pParent || !pEach) return;
    // The count is read again on each pass, so children that pEach appends to this parent are
    // visited too. Taking a child out of the parent during the walk shifts the later ones down,
    // and the next one is skipped.
    for (int i = 0; i < pParent->childCount(); ++i) {
        Eng::Transform* child = pParent->GetChild(i);
        pEach(child);
        // The child is used again after its callback, so pEach must not destroy it at once. With A
        // (holding B) and C under the parent, the order is A, B, C.
        ForChild(child, pEach);
    }
}

std::shared_ptr<Eng::GameObject> TransUtil::AddChild(Eng::Transform* pParent, Eng::GameObject* pGo) {
    if (!pGo) {
        TLogger::Error(" AddChild pGo == null");
        return nullptr;
    }
    auto copy = Eng::Instantiate(*pGo, pParent);
    // The copy starts with the transform values of pGo; this clears them so that it sits at the
    // parent's origin.
    TransformExtension::Identify(copy->transform());
    return copy;
}

void TransUtil::ResetTransform(Eng::Transform* pTrans) {
    if (!pTrans) return;
    pTrans->SetLocalRotation(Eng::Quaternion::identity());
    pTrans->SetLocalPosition(Eng::Vector3::zero());
    pTrans->SetLocalScale(Eng::Vector3::one());
}

void TransUtil::FullTransform(Eng::Component* pComponent) {
    // A component stands for its object here; the overload below does the rectangle check.
    if (pComponent) FullTransform(pComponent->gameObject());
}

void TransUtil::FullTransform(Eng::GameObject* pGo) {
    Eng::RectTransform* rt = pGo ? AsRect(pGo->transform()) : nullptr;
    if (!rt) return;
    // Anchors on the parent's corners with zero offsets make the rectangle follow the parent's
    // size instead of keeping a fixed one.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

std::shared_ptr<Eng::GameObject> TransUtil::CreateDontSaveGo(const std::string& pName) {
    auto go = Eng::GameObject::Create(pName);
    Eng::DontDestroyOnLoad(go.get());
    go->transform()->ResetLocal();
    return go;
}

Eng::RectTransform* TransUtil::CreateRectTransform(const std::string& pName, Eng::Transform* pParent) {
    // The RectTransform is handed over at creation, so the casts in FullTransform and in the
    // return find a UI rectangle.
    auto go = Eng::GameObject::CreateWith(pName, std::make_shared<Eng::RectTransform>(), pParent);
    go->layer = Eng::LayerMask::kUI;
    FullTransform(go.get());
    ResetTransform(go->transform());
    // The local shared pointer ends here, so the returned raw pointer owns nothing and is good
    // only while something else holds the object.
    return AsRect(go->transform());
}

std::shared_ptr<Eng::GameObject> TransUtil::InstantiateSame(Eng::GameObject* pOriginal) {
    // A null original is answered quietly, whereas InstatiateOne logs it.
    if (!pOriginal) return nullptr;
    Eng::Transform* src = pOriginal->transform();
    auto copy = Eng::Instantiate(*pOriginal, src->parent());
    // Local values carry over unchanged because the copy has the same parent as the source.
    CopyLocal(copy->transform(), src);
    return copy;
}

std::shared_ptr<Eng::GameObject> TransUtil::InstatiateOne(Eng::GameObject* pPrefab, Eng::Transform* pParent) {
    if (!pPrefab) {
        TLogger::Error(" InstatiateOne pPrefab == null");
        return nullptr;
    }
    auto copy = Eng::Instantiate(*pPrefab, pParent);
    ResetTransform(copy->transform());
    return copy;
}

std::shared_ptr<Eng::GameObject> TransUtil::InstatiateDontSave(Eng::GameObject* pPrefab, Eng::Transform* pParent) {
    auto copy = InstatiateOne(pPrefab, pParent);
    // A null prefab has already been logged by InstatiateOne, and its null result is passed on.
    if (copy) Eng::DontDestroyOnLoad(copy.get());
    return copy;
}

void TransUtil::SetParent(Eng::Transform* pChild, Eng::Transform* pParent, int pIndex) {
    if (!pChild) return;
    pChild->SetParent(pParent, false);
    // Whatever local placement the child had is lost; callers that need an offset must set it
    // after this call.
    ResetTransform(pChild);
    // Comes after the re-parenting, because the place is counted among the new parent's children.
    if (pIndex == 2) pChild->SetAsLastSibling();
    else if (pIndex == 1) pChild->SetAsFirstSibling();
}

void TransUtil::MoveToFirst(Eng::Transform* pTrans) {
    if (pTrans) pTrans->SetAsFirstSibling();
}

void TransUtil::MoveToLast(Eng::Transform* pTrans) {
    if (pTrans) pTrans->SetAsLastSibling();
}

void TransUtil::MoveTopIndex(Eng::Transform* pTrans, int pIndex) {
    if (pTrans) pTrans->SetSiblingIndex(pIndex);
}

void TransUtil::ClearChild(Eng::Transform* pTrans) {
    if (!pTrans) return;
    // Counting down keeps the remaining indexes valid even if a child leaves the list. Destruction
    // waits for the end of the frame, so later code in this frame can still meet these objects.
    for (int i = pTrans->childCount() - 1; i >= 0; --i) Eng::Destroy(pTrans->GetChild(i)->gameObject());
}

void TransUtil::SyncTransform(Eng::GameObject* pSrc, Eng::Transform* pDest) {
    if (!pSrc || !pDest) return;
    // Mind the direction: pSrc's object is the one changed, and pDest supplies the values.
    CopyLocal(pSrc->transform(), pDest);
}

void TransUtil::SyncRectTransform(Eng::GameObject* pSrc, Eng::Transform* pDest) {
    Eng::RectTransform* dest = AsRect(pDest);
    Eng::RectTransform* src = pSrc ? AsRect(pSrc->transform()) : nullptr;
    // Both must be UI rectangles; otherwise nothing is copied, not even the position, scale and
    // rotation that SyncTransform would copy.
    if (!dest || !src) return;
    src->SetSizeDelta(dest->sizeDelta());
    CopyLocal(src, dest);
}

void TransUtil::SetSizeDelta(Eng::RectTransform* pTrans, float pX, float pY) {
    if (pTrans) pTrans->SetSizeDelta({pX, pY});
}

void TransUtil::SetSizeDeltaX(Eng::RectTransform* pTrans, float pX) {
    // The height is read back and written again, because the size is set as a pair.
    if (pTrans) pTrans->SetSizeDelta({pX, pTrans->sizeDelta().y});
}

void TransUtil::SetSizeDeltaY(Eng::RectTransform* pTrans, float pY) {
    if (pTrans) pTrans->SetSizeDelta({pTrans->sizeDelta().x, pY});
}

void TransUtil::SetAnchorPos(Eng::Transform* pTrans, float pX, float pY) {
    if (auto* rt = AsRect(pTrans)) rt->SetAnchoredPosition({pX, pY});
}

void TransUtil::SetAnchorPosX(Eng::Transform* pTrans, float pX) {
    // The cast result is tested in the condition, so a plain transform keeps its position.
    if (auto* rt = AsRect(pTrans)) rt->SetAnchoredPosition({pX, rt->anchoredPosition().y});
}

void TransUtil::SetAnchorPosY(Eng::Transform* pTrans, float pY) {
    if (auto* rt = AsRect(pTrans)) rt->SetAnchoredPosition({rt->anchoredPosition().x, pY});
}

void TransUtil::SetLocalPositionX(Eng::Transform* pTrans, float pX) {
    if (!pTrans) return;
    // Works on a copy of the vector; the transform changes only when the copy is written back.
    Eng::Vector3 p = pTrans->localPosition();
    p.x = pX;
    pTrans->SetLocalPosition(p);
}

void TransUtil::SetLocalPositionY(Eng::Transform* pTrans, float pY) {
    if (!pTrans) return;
    Eng::Vector3 p = pTrans->localPosition();
    p.y = pY;
    pTrans->SetLocalPosition(p);
}

void TransUtil::SetLocalPositionZ(Eng::Transform* pTrans, float pZ) {
    if (!pTrans) return;
    Eng::Vector3 p = pTrans->localPosition();
    p.z = pZ;
    pTrans->SetLocalPosition(p);
}

void TransUtil::SetLocalPositionXY(Eng::Transform* pTrans, float pX, float pY) {
    if (pTrans) pTrans->SetLocalPosition({pX, pY, pTrans->localPosition().z});
}

void TransUtil::SetLocalPositionXYZ(Eng::Transform* pTrans, float pX, float pY, float pZ) {
    if (pTrans) pTrans->SetLocalPosition({pX, pY, pZ});
}

void TransUtil::SetPositionX(Eng::Transform* pTrans, float pX) {
    if (!pTrans) return;
    // Goes through position() rather than localPosition(), so pX is not relative to the parent as
    // in SetLocalPositionX.
    Eng::Vector3 p = pTrans->position();
    p.x = pX;
    pTrans->SetPosition(p);
}

void TransUtil::SetPositionY(Eng::Transform* pTrans, float pY) {
    if (!pTrans) return;
    Eng::Vector3 p = pTrans->position();
    p.y = pY;
    pTrans->SetPosition(p);
}

void TransUtil::SetPositionZ(Eng::Transform* pTrans, float pZ) {
    if (!pTrans) return;
    Eng::Vector3 p = pTrans->position();
    p.z = pZ;
    pTrans->SetPosition(p);
}

void TransUtil::SetPositionXY(Eng::Transform* pTrans, float pX, float pY) {
    if (pTrans) pTrans->SetPosition({pX, pY, pTrans->position().z});
}

void TransUtil::SetPositionXYZ(Eng::Transform* pTrans, float pX, float pY, float pZ) {
    if (pTrans) pTrans->SetPosition({pX, pY, pZ});
}

} // namespace Lorq
