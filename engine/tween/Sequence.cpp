/*
 * Builds a sequence by giving each tween a start time in seconds and handing it to
 * TweenPool::Place. Each call first resolves the sequence's index and generation and changes
 * nothing when that fails, but still returns itself for chaining. Callbacks become zero-length
 * tweens and are placed the same way.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenPool.h"

namespace Eng {

namespace {

// A zero-length tween that runs pCallback as its completion.
std::uint32_t TakeCallback(std::function<void()> pCallback) {
    TweenPool& pool = TweenPool::Get();
    const std::uint32_t index = pool.Take(TweenPool::Kind::Callback, nullptr, 0);
    pool.At(index).onComplete = std::move(pCallback);
    return index;
}

} // namespace

Sequence& Sequence::Append(Tween pTween) {
    TweenPool& pool = TweenPool::Get();
    if (auto* s = pool.Resolve(mIndex, mGeneration)) pool.Place(mIndex, pTween.mIndex, pTween.mGeneration, s->length);
    return *this;
}

// Starts at lastStart instead of the sequence's end, so the tween runs beside an earlier one.
Sequence& Sequence::Join(Tween pTween) {
    TweenPool& pool = TweenPool::Get();
    if (auto* s = pool.Resolve(mIndex, mGeneration)) pool.Place(mIndex, pTween.mIndex, pTween.mGeneration, s->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float pAtSeconds, Tween pTween) {
    TweenPool& pool = TweenPool::Get();
    if (pool.Resolve(mIndex, mGeneration)) pool.Place(mIndex, pTween.mIndex, pTween.mGeneration, pAtSeconds > 0 ? pAtSeconds : 0);
    return *this;
}

Sequence& Sequence::AppendInterval(float pSeconds) {
    // Only moves the end: with a length of 2, an interval of 0.5 makes the next Append start at
    // 2.5. A started sequence ignores it.
    if (auto* s = TweenPool::Get().Resolve(mIndex, mGeneration); s && !s->started && pSeconds > 0) s->length += pSeconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> pCallback) {
    TweenPool& pool = TweenPool::Get();
    auto* s = pool.Resolve(mIndex, mGeneration);
    if (!s) return *this;
    // Read before another tween is taken, so s isn't used after the pool changes.
    const double at = s->length;
    const std::uint32_t index = TakeCallback(std::move(pCallback));
    // A refused callback (the sequence already runs) must not run on its own as a free tween.
    if (!pool.Place(mIndex, index, pool.At(index).generation, at)) pool.Kill(index, false);
    return *this;
}

Sequence& Sequence::InsertCallback(float pAtSeconds, std::function<void()> pCallback) {
    TweenPool& pool = TweenPool::Get();
    // Checked before the callback tween is taken, so a sequence that is gone leaves none behind.
    if (!pool.Resolve(mIndex, mGeneration)) return *this;
    const std::uint32_t index = TakeCallback(std::move(pCallback));
    // A time below zero counts as 0; a refused callback is killed, as in AppendCallback.
    if (!pool.Place(mIndex, index, pool.At(index).generation, pAtSeconds > 0 ? pAtSeconds : 0)) pool.Kill(index, false);
    return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> pCallback) {
    TweenPool& pool = TweenPool::Get();
    auto* s = pool.Resolve(mIndex, mGeneration);
    if (!s) return *this;
    const double at = s->lastStart;
    const std::uint32_t index = TakeCallback(std::move(pCallback));
    if (!pool.Place(mIndex, index, pool.At(index).generation, at)) pool.Kill(index, false);
    return *this;
}

} // namespace Eng
