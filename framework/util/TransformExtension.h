#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Lorq {

// Transform chores used all over the UI code.
class TransformExtension {
public:
    // Local scale one, local position zero, no rotation.
    static void Identify(Eng::Transform* pTrans);

    // The T of the descendant found by name path ("Panel/Title"), or null.
    template <class T>
    static T* Find(Eng::Transform* pTrans, const std::string& pName) {
        Eng::Transform* found = pTrans ? pTrans->Find(pName) : nullptr;
        return found ? found->gameObject()->template GetComponent<T>() : nullptr;
    }

    // The T of child pIndex, or null (also for an index out of range).
    template <class T>
    static T* GetChild(Eng::Transform* pTrans, int pIndex) {
        Eng::Transform* child = pTrans ? pTrans->GetChild(pIndex) : nullptr;
        return child ? child->gameObject()->template GetComponent<T>() : nullptr;
    }
};

} // namespace Lorq
