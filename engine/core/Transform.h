#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Eng {

class GameObject;

// Position, rotation and scale relative to a parent; owns the child objects in sibling order.
class Transform : public Component {
public:
    const char* TypeName() const override { return "Transform"; }

    Transform* parent() const { return mParent; }
    void SetParent(Transform* pParent, bool pWorldPositionStays = true);
    bool IsChildOf(const Transform* pOther) const;

    int childCount() const { return static_cast<int>(mChildren.size()); }
    Transform* GetChild(int pIndex) const;
    // A descendant by name, or by a path of names separated by '/'.
    Transform* Find(const std::string& pPath) const;
    Transform* root();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int pIndex);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    Vector3 localPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vector3 pPos) { mLocalPosition = pPos; }
    Vector3 localScale() const { return mLocalScale; }
    void SetLocalScale(Vector3 pScale) { mLocalScale = pScale; }
    Quaternion localRotation() const { return mLocalRotation; }
    void SetLocalRotation(Quaternion pRot) { mLocalRotation = pRot; }
    Vector3 localEulerAngles() const { return mLocalRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 pEuler) { mLocalRotation = Quaternion::Euler(pEuler); }

    Vector3 position() const;
    void SetPosition(Vector3 pPos);
    Quaternion rotation() const;
    void SetRotation(Quaternion pRot);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 pLocal) const;
    Vector3 InverseTransformPoint(Vector3 pWorld) const;

    // Resets local position, rotation and scale.
    void ResetLocal();

    std::shared_ptr<Component> Clone() const override;

protected:
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale = Vector3::one();

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Destruction;
    friend void DontDestroyOnLoad(GameObject* pObj);

    // The list that owns this transform's object: its parent's children or its scene's roots.
    std::vector<std::shared_ptr<GameObject>>& OwnerList() const;

    Transform* mParent = nullptr;
    std::vector<std::shared_ptr<GameObject>> mChildren;
};

} // namespace Eng
