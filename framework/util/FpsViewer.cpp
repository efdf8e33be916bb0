#include "framework/util/FpsViewer.h"

#include "engine/loop/Time.h"

namespace Lorq {

void FpsViewer::Update() {
    const float dt = Eng::Time::unscaledDeltaTime();
    if (dt <= 0) return;
    mFps = mFps == 0 ? 1.0f / dt : mFps * 0.9f + 0.1f / dt;
}

} // namespace Lorq
