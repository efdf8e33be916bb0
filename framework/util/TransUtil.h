#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "framework/events/TvGameAction.h"
#include "framework/util/TransformExtension.h"

namespace Lorq {

// Helpers for scene objects and transforms. Operations on a UI rectangle do nothing when the
// transform is not one; a null object or transform does nothing (a getter answers null).
class TransUtil {
public:
    // Destroys at the end of the frame.
    static void Destory(Eng::Object* pObj);
    // Destroys at once.
    static void DestoryImmediate(Eng::Object* pObj);

    // Every descendant, depth-first in child order: pEach(child), then the child's own children.
    static void ForChild(Eng::Transform* pParent, TvGameAction<Eng::Transform*>& pEach);
    static void ForChild(Eng::Transform* pParent, const std::function<void(Eng::Transform*)>& pEach);

    // A copy of pGo under pParent with its transform reset.
    static std::shared_ptr<Eng::GameObject> AddChild(Eng::Transform* pParent, Eng::GameObject* pGo);
    // No rotation, local position zero, local scale one.
    static void ResetTransform(Eng::Transform* pTrans);
    // Stretches the UI rectangle over its parent: anchors (0, 0) to (1, 1), zero offsets.
    static void FullTransform(Eng::Component* pComponent);
    static void FullTransform(Eng::GameObject* pGo);

    // A new root object kept across scene loads, with a reset transform.
    static std::shared_ptr<Eng::GameObject> CreateDontSaveGo(const std::string& pName);
    // A new UI object under pParent on the "UI" layer, stretched over the parent and reset.
    static Eng::RectTransform* CreateRectTransform(const std::string& pName, Eng::Transform* pParent);

    // A copy under the source's parent with the source's local position, scale and rotation.
    template <class T>
    static T* InstantiateSame(T* pOriginal) {
        if (!pOriginal) return nullptr;
        auto copy = InstantiateSame(pOriginal->gameObject());
        return copy ? copy->template GetComponent<T>() : nullptr;
    }
    static std::shared_ptr<Eng::GameObject> InstantiateSame(Eng::GameObject* pOriginal);

    // A copy of pPrefab under pParent with its transform reset; null (logged) for a null prefab.
    static std::shared_ptr<Eng::GameObject> InstatiateOne(Eng::GameObject* pPrefab, Eng::Transform* pParent);
    // As InstatiateOne, and the copy survives scene loads.
    static std::shared_ptr<Eng::GameObject> InstatiateDontSave(Eng::GameObject* pPrefab, Eng::Transform* pParent);

    // Re-parents and resets the transform; pIndex 2 makes it the last sibling, 1 the first, any
    // other value keeps the place it has.
    static void SetParent(Eng::Transform* pChild, Eng::Transform* pParent, int pIndex);
    static void MoveToFirst(Eng::Transform* pTrans);
    static void MoveToLast(Eng::Transform* pTrans);
    static void MoveTopIndex(Eng::Transform* pTrans, int pIndex);

    // Replaces every T component of the object with one new T.
    template <class T>
    static T* Add(Eng::GameObject* pGo) {
        static_assert(!std::is_base_of_v<Eng::Transform, T>, "an object's transform cannot be replaced");
        if (!pGo) return nullptr;
        std::vector<T*> old;
        pGo->GetComponents(old);
        // At once, so that GetComponent<T> finds the new one from now on.
        for (T* c : old) Eng::DestroyImmediate(c);
        return pGo->AddComponent<T>().get();
    }

    // Destroys every child object, last first.
    static void ClearChild(Eng::Transform* pTrans);

    // Copies pDest's local position, scale and rotation to pSrc.
    static void SyncTransform(Eng::GameObject* pSrc, Eng::Transform* pDest);
    // Copies pDest's size delta, local position, scale and rotation to pSrc's UI rectangle.
    static void SyncRectTransform(Eng::GameObject* pSrc, Eng::Transform* pDest);

    static void SetSizeDelta(Eng::RectTransform* pTrans, float pX, float pY);
    static void SetSizeDeltaX(Eng::RectTransform* pTrans, float pX);
    static void SetSizeDeltaY(Eng::RectTransform* pTrans, float pY);

    static void SetAnchorPos(Eng::Transform* pTrans, float pX, float pY);
    static void SetAnchorPosX(Eng::Transform* pTrans, float pX);
    static void SetAnchorPosY(Eng::Transform* pTrans, float pY);

    static void SetLocalPositionX(Eng::Transform* pTrans, float pX);
    static void SetLocalPositionY(Eng::Transform* pTrans, float pY);
    static void SetLocalPositionZ(Eng::Transform* pTrans, float pZ);
    static void SetLocalPositionXY(Eng::Transform* pTrans, float pX, float pY);
    static void SetLocalPositionXYZ(Eng::Transform* pTrans, float pX, float pY, float pZ);

    static void SetPositionX(Eng::Transform* pTrans, float pX);
    static void SetPositionY(Eng::Transform* pTrans, float pY);
    static void SetPositionZ(Eng::Transform* pTrans, float pZ);
    static void SetPositionXY(Eng::Transform* pTrans, float pX, float pY);
    static void SetPositionXYZ(Eng::Transform* pTrans, float pX, float pY, float pZ);
};

} // namespace Lorq
