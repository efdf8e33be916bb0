#include "engine/core/Component.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Eng {

Component::~Component() {
    if (mRegistryIndex >= 0) Application::UnregisterComponent(this);
}

void Component::SetEnabled(bool pEnabled) {
    if (mEnabled == pEnabled) return;
    mEnabled = pEnabled;
    if (!mGameObject || !mGameObject->activeInHierarchy() || !mAwoken) return;
    if (pEnabled) {
        if (mEnabledCalled) return;
        mEnabledCalled = true;
        Application::Guard("OnEnable", this, [this] { OnEnable(); });
    } else {
        if (!mEnabledCalled) return;
        mEnabledCalled = false;
        Application::Guard("OnDisable", this, [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const { return mEnabled && !mDestroyed && mGameObject && mGameObject->activeInHierarchy(); }

Transform* Component::transform() const { return mGameObject ? mGameObject->transform() : nullptr; }

RoutineHandle Component::StartCoroutine(Routine pRoutine) { return Application::StartRoutine(std::move(pRoutine), this); }
void Component::StopCoroutine(const RoutineHandle& pHandle) { pHandle.Stop(); }
void Component::StopAllCoroutines() { Application::StopRoutinesOf(this); }

} // namespace Eng
