/*
 * Delivers enable and disable hooks in matched pairs and hands coroutines to the player loop with
 * the component as their owner. SetEnabled records the new flag at once, but calls a hook only for
 * an awoken component on an active object.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Routine.h"

namespace Eng {

Component::~Component() = default;

void Component::SetEnabled(bool pEnabled) {
    if (mEnabled == pEnabled) return;
    mEnabled = pEnabled;
    if (!mGameObject || !mGameObject->activeInHierarchy() || !mAwoken) return;
    if (pEnabled) {
        if (mEnabledCalled) return;
        // Set before the hook runs: if OnEnable disables its own component, the nested call sees
        // the flag and delivers OnDisable.
        mEnabledCalled = true;
        PlayerLoop::Guard("OnEnable", this, [this] { OnEnable(); });
    } else {
        if (!mEnabledCalled) return;
        mEnabledCalled = false;
        PlayerLoop::Guard("OnDisable", this, [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const { return mEnabled && !mDestroyed && mGameObject && mGameObject->activeInHierarchy(); }

bool Component::canRunRoutines() const { return !mDestroyed && mGameObject && mGameObject->activeInHierarchy(); }

std::string Component::LoopName() const { return fmt::format("{} ({})", TypeName(), mGameObject ? mGameObject->name : ""); }

// Null until the component is attached to an object.
Transform* Component::transform() const { return mGameObject ? mGameObject->transform() : nullptr; }

RoutineHandle Component::StartCoroutine(Routine pRoutine) { return PlayerLoop::StartRoutine(std::move(pRoutine), this); }
void Component::StopCoroutine(const RoutineHandle& pHandle) { pHandle.Stop(); }
void Component::StopAllCoroutines() { PlayerLoop::StopRoutinesOf(this); }

} // namespace Eng
