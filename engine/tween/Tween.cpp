/*
 * Looks up the pool slot by index and generation on each call, then reads or writes it in place.
 * Without a match the getters return zero, false or null and the setters change nothing. What the
 * setters store is picked up later by the pool's Update, Start and ApplyAt.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenPool.h"

namespace Eng {

namespace {
TweenPool::Slot* Find(std::uint32_t pIndex, std::uint32_t pGeneration) { return TweenPool::Get().Resolve(pIndex, pGeneration); }
} // namespace

bool Tween::IsActive() const { return Find(mIndex, mGeneration) != nullptr; }

bool Tween::IsPlaying() const {
    auto* s = Find(mIndex, mGeneration);
    return s && !s->paused;
}

float Tween::Elapsed() const {
    auto* s = Find(mIndex, mGeneration);
    return s ? static_cast<float>(s->elapsed) : 0.0f;
}

// A sequence's length grows as tweens are placed, so this covers only what it holds so far.
float Tween::Duration(bool pIncludeLoops) const {
    auto* s = Find(mIndex, mGeneration);
    if (!s) return 0;
    return static_cast<float>(pIncludeLoops ? TweenPool::TotalLength(*s) : TweenPool::LoopLength(*s));
}

int Tween::CompletedLoops() const {
    auto* s = Find(mIndex, mGeneration);
    return s ? s->completedLoops : 0;
}

Tween& Tween::SetEase(Ease pEase) {
    if (auto* s = Find(mIndex, mGeneration)) s->ease = pEase;
    return *this;
}

// Place copies the delay into the item's start, so changing it after placing does not move the
// item.
Tween& Tween::SetDelay(float pSeconds) {
    if (auto* s = Find(mIndex, mGeneration)) s->delay = pSeconds > 0 ? pSeconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int pLoops, LoopType pType) {
    if (auto* s = Find(mIndex, mGeneration)) {
        s->loops = pLoops < 0 ? -1 : (pLoops == 0 ? 1 : pLoops);
        s->loopType = pType;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool pUnscaledTime) {
    if (auto* s = Find(mIndex, mGeneration)) s->unscaled = pUnscaledTime;
    return *this;
}

// Only the tag changes; the animated object, and the check that it still exists, use the slot's
// object.
Tween& Tween::SetTarget(const void* pTarget) {
    if (auto* s = Find(mIndex, mGeneration)) s->target = pTarget;
    return *this;
}

Tween& Tween::SetId(int pId) {
    if (auto* s = Find(mIndex, mGeneration)) s->id = pId;
    return *this;
}

// Start adds the start value into the end value once, so the flag has no meaning after that.
Tween& Tween::SetRelative(bool pRelative) {
    if (auto* s = Find(mIndex, mGeneration); s && !s->started) s->relative = pRelative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> pCallback) {
    if (auto* s = Find(mIndex, mGeneration)) s->onComplete = std::move(pCallback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> pCallback) {
    if (auto* s = Find(mIndex, mGeneration)) s->onKill = std::move(pCallback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> pCallback) {
    if (auto* s = Find(mIndex, mGeneration)) s->onUpdate = std::move(pCallback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> pCallback) {
    if (auto* s = Find(mIndex, mGeneration)) s->onStepComplete = std::move(pCallback);
    return *this;
}

// Update skips a paused tween before adding time, so a delay still being waited for stands still
// too.
Tween& Tween::Pause() {
    if (auto* s = Find(mIndex, mGeneration)) s->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (auto* s = Find(mIndex, mGeneration)) s->paused = false;
    return *this;
}

void Tween::Kill(bool pComplete) {
    // The pool's Kill takes no generation; without this check an old handle would kill whichever
    // tween uses the slot now.
    if (Find(mIndex, mGeneration)) TweenPool::Get().Kill(mIndex, pComplete);
}

const void* Tween::target() const {
    auto* s = Find(mIndex, mGeneration);
    return s ? s->target : nullptr;
}

int Tween::id() const {
    auto* s = Find(mIndex, mGeneration);
    return s ? s->id : 0;
}

} // namespace Eng
