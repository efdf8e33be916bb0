#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/loop/LoopMember.h"

namespace Eng {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;
struct Collision2D;
class Collider2D;
struct PointerEventData;

// A behaviour attached to a scene object. The engine calls the hooks below (the frame hooks
// Start, FixedUpdate, Update, LateUpdate, OnApplicationPause and OnApplicationQuit come from
// LoopMember); an exception that escapes a hook is caught at the hook and logged, and the frame
// goes on.
class Component : public Object, public LoopMember {
public:
    ~Component() override;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool pEnabled);
    bool isActiveAndEnabled() const override;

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
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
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

    // The player loop's view: routines run while the object is active, even when disabled.
    bool canRunRoutines() const override;
    std::weak_ptr<const void> lifeToken() const override { return weak_from_this(); }
    std::string LoopName() const override;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Destruction;

    GameObject* mGameObject = nullptr; // the owner; valid while the component is attached
    bool mEnabled = true;
    bool mAwoken = false;
    bool mEnabledCalled = false; // OnEnable delivered and no OnDisable since
};

} // namespace Eng
