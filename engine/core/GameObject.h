#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Eng {

class Scene;
class Transform;

// A scene object: a transform, a list of components, children (owned by the transform), an
// active flag, a tag and a render layer.
class GameObject : public Object {
public:
    ~GameObject() override;

    // A new root object in the active scene (or under pParent).
    static std::shared_ptr<GameObject> Create(std::string pName, Transform* pParent = nullptr);
    // As Create, with a transform of a derived kind (a RectTransform for UI objects).
    static std::shared_ptr<GameObject> CreateWith(std::string pName, std::shared_ptr<Transform> pTransform, Transform* pParent = nullptr);
    // The first active object of that name in the loaded scenes, or null.
    static GameObject* Find(const std::string& pName);

    std::shared_ptr<GameObject> shared() { return std::static_pointer_cast<GameObject>(shared_from_this()); }

    Transform* transform() const { return mTransform; }
    Scene* scene() const { return mScene; }

    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool pActive);

    template <class T, class... Args>
    std::shared_ptr<T> AddComponent(Args&&... pArgs) {
        auto c = std::make_shared<T>(std::forward<Args>(pArgs)...);
        AttachComponent(c);
        return c;
    }
    void AttachComponent(const std::shared_ptr<Component>& pComponent);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> GetComponentShared() const {
        for (const auto& c : mComponents)
            if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& pOut) const {
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) pOut.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool pIncludeInactive = false) const;

    const std::vector<std::shared_ptr<Component>>& components() const { return mComponents; }

private:
    friend class Transform;
    friend class Destruction;
    friend class SceneManager;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject* pObj);

    explicit GameObject(std::string pName);
    void PropagateActive(bool pWasActive);
    void RemoveComponent(Component* pComponent);

    Transform* mTransform = nullptr;
    Scene* mScene = nullptr;
    bool mActiveSelf = true;
    std::vector<std::shared_ptr<Component>> mComponents;
};

// Keeps a root object (and its children) across single scene loads.
void DontDestroyOnLoad(GameObject* pObj);
// Destroys at the end of the frame: hooks OnDisable, OnDestroy; children go with their parent.
void Destroy(Object* pObj);
// Destroys now.
void DestroyImmediate(Object* pObj);
// A deep copy of pTemplate (components that support Clone) under pParent, or as a root object.
std::shared_ptr<GameObject> Instantiate(const GameObject& pTemplate, Transform* pParent = nullptr);

} // namespace Eng

#include "engine/core/Transform.h"

template <class T>
T* Eng::GameObject::GetComponentInChildren(bool pIncludeInactive) const {
    if (!pIncludeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < mTransform->childCount(); ++i)
        if (T* t = mTransform->GetChild(i)->gameObject()->template GetComponentInChildren<T>(pIncludeInactive)) return t;
    return nullptr;
}
