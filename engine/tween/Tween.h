#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace Eng {

enum class LoopType {
    Restart, // every loop runs from the start value to the end value
    Yoyo,    // odd loops run back from the end value to the start value
};

// A handle to a running tween or sequence (see Tweens for making them). Handles are small values:
// copy them freely. A handle whose tween has completed or been killed reads as inactive, and every
// call on it does nothing, so a stale handle is always safe. The tween itself lives in a pool
// owned by the engine: a running tween allocates nothing per frame.
//
//   Tween t = Tweens::Scale(panel, 1.15f, 0.2f).SetEase(Ease::OutBack).SetDelay(0.1f);
//   t.OnComplete([] { Log::Info("popped"); });
//   ...
//   t.Kill();  // stops where it is, without completing
//
// Settings made while the tween waits for its delay or runs take effect at once. The start value
// of a property tween is read when its delay has passed (or, in a sequence, when the sequence
// reaches it), so a tween made now and started later animates from wherever the target is then.
class Tween {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    Tween() = default;

    bool IsActive() const;  // alive: not completed and not killed
    bool IsPlaying() const; // active and not paused
    // Seconds run, including the delay and completed loops.
    float Elapsed() const;
    // One loop's duration, or all loops' (-1 loops: the duration of one loop).
    float Duration(bool pIncludeLoops = true) const;
    int CompletedLoops() const;

    Tween& SetEase(Ease pEase);
    Tween& SetDelay(float pSeconds);
    // pLoops -1 repeats for ever; 0 and 1 both mean once.
    Tween& SetLoops(int pLoops, LoopType pType = LoopType::Restart);
    // true: runs on unscaled (real) time, unaffected by the time scale and by pause.
    Tween& SetUpdate(bool pUnscaledTime);
    // Ties the tween to pTarget for Tweens::Kill(pTarget). Property tweens are tied to their
    // object already.
    Tween& SetTarget(const void* pTarget);
    Tween& SetId(int pId);
    // The end value is the start value plus the given one.
    Tween& SetRelative(bool pRelative = true);
    Tween& OnComplete(std::function<void()> pCallback);     // after the last loop, not on Kill(false)
    Tween& OnKill(std::function<void()> pCallback);         // whenever the tween goes, also after completion
    Tween& OnUpdate(std::function<void()> pCallback);       // every frame it runs
    Tween& OnStepComplete(std::function<void()> pCallback); // after every loop

    Tween& Pause();
    Tween& Play();
    // Stops the tween; with pComplete it first jumps to its end and runs its completion callback.
    void Kill(bool pComplete = false);
    // Jumps to the end and completes (the same as Kill(true)).
    void Complete() { Kill(true); }

    const void* target() const;
    int id() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

protected:
    friend class TweenPool;
    friend class Sequence;
    friend class Tweens;
    Tween(std::uint32_t pIndex, std::uint32_t pGeneration) : mIndex(pIndex), mGeneration(pGeneration) {}

    std::uint32_t mIndex = 0;
    std::uint32_t mGeneration = 0; // 0 never names a live tween
};

} // namespace Eng
