#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Eng {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;
struct Collision2D;
class Collider2D;
struct PointerEventData;

// A behaviour attached to a scene object. The engine calls the hooks below; an exception that
// escapes a hook is caught at the hook and logged, and the frame goes on.
class Component : public Object {
public:
    ~Component() override;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool pEnabled);
    bool isActiveAndEnabled() const;

    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;

    // Runs pRoutine on this component until it finishes, is stopped, or the component goes away.
    RoutineHandle StartCoroutine(Routine pRoutine);
    void StopCoroutine(const RoutineHandle& pHandle);
    void StopAllCoroutines();

    // A name for log lines ("Fruit.Update").
    virtual const char* TypeName() const { return "Component"; }

    // Engine hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*pPaused*/) {}
    virtual void OnApplicationQuit() {}
    // 2D physics, delivered after the physics step (never from inside the solver), to every
    // component of both objects.
    virtual void OnCollisionEnter2D(const Collision2D& /*pCollision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*pCollision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*pOther*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*pOther*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*pOther*/) {}
    virtual void OnPointerDown(PointerEventData& /*pData*/) {}
    virtual void OnPointerUp(PointerEventData& /*pData*/) {}
    virtual void OnPointerClick(PointerEventData& /*pData*/) {}

    // Copy for Instantiate; components that can be cloned from a template override it.
    virtual std::shared_ptr<Component> Clone() const { return nullptr; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Application;
    friend struct EngineInternal;

    GameObject* mGameObject = nullptr; // the owner; valid while the component is attached
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false; // OnEnable delivered and no OnDisable since
    int mRegistryIndex = -1;
};

} // namespace Eng
