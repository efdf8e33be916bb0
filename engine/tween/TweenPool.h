#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Eng {

class Object;

// The engine-side store behind Tween handles: slots that are reused, never freed, so that a
// running tween allocates nothing. Slots live in a deque, so a callback that makes new tweens
// never moves the slot whose callback is running. Main thread only.
class TweenPool {
public:
    enum class Kind : std::uint8_t {
        Scale,
        Move,
        LocalMove,
        Rotate,
        AnchorPos,
        SizeDelta,
        FadeGroup,
        FadeGraphic,
        Color,
        Float,
        Callback,
        Sequence
    };

    struct Item { // a tween placed in a sequence
        std::uint32_t index = 0, generation = 0;
        double start = 0, length = 0;
        bool done = false;
    };

    struct Slot {
        std::uint32_t generation = 1;
        bool alive = false;
        bool started = false; // start value read
        bool paused = false;
        bool unscaled = false;
        bool relative = false;
        bool inSequence = false;
        Kind kind = Kind::Float;
        std::uint8_t axes = 0; // bit per axis written; 0 writes all
        Object* object = nullptr;
        std::weak_ptr<Object> life;
        bool tracksLife = false;
        const void* target = nullptr;
        int id = 0;
        Vector4 from, to;
        float duration = 0, delay = 0;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = Tween::kDefaultEase;
        double elapsed = 0;
        int completedLoops = 0;
        std::function<void()> onComplete, onKill, onUpdate, onStepComplete;
        std::function<void(float)> setter;
        std::function<float()> getter;
        // Sequences.
        std::vector<Item> items;
        double lastStart = 0, length = 0; // start of the last placed tween; the timeline's end
        double position = 0;
        int lastLoop = 0;
    };

    static TweenPool& Get();

    // A fresh slot; the handle names it.
    std::uint32_t Take(Kind pKind, Object* pObject, float pDuration);
    Slot* Resolve(std::uint32_t pIndex, std::uint32_t pGeneration);
    Slot& At(std::uint32_t pIndex) { return mSlots[pIndex]; }

    void Update(float pDelta, float pUnscaledDelta);
    void Kill(std::uint32_t pIndex, bool pComplete);
    int KillWhere(const std::function<bool(const Slot&)>& pMatch, bool pComplete);
    bool AnyWhere(const std::function<bool(const Slot&)>& pMatch) const;
    void KillAll(bool pComplete);
    int activeCount() const;
    void Reserve(int pCount);

    // Places the child at pStart seconds of the sequence pSequence (plus the child's delay);
    // false (and logged) when it cannot.
    bool Place(std::uint32_t pSequence, std::uint32_t pChildIndex, std::uint32_t pChildGeneration, double pStart);

    // One loop's length in seconds, and every loop's (loops of -1 count once inside sequences).
    static double LoopLength(const Slot& pSlot);
    static double TotalLength(const Slot& pSlot);

private:
    void ApplyAt(std::uint32_t pIndex, double pTime);
    void SeekSequence(std::uint32_t pIndex, double pPosition, int pLoop);
    void Start(Slot& pSlot);
    Vector4 Read(const Slot& pSlot) const;
    void Write(Slot& pSlot, Vector4 pValue);
    bool TargetGone(const Slot& pSlot) const;
    void Release(std::uint32_t pIndex);
    static void Call(std::function<void()>& pCallback);
    // Calls a callback that stays on its slot. It leaves the slot while it runs, since it may kill
    // its own tween (which clears the member); it goes back only if the slot still holds that tween.
    static void CallKept(Slot& pSlot, std::function<void()> Slot::*pMember);

    std::deque<Slot> mSlots;
    std::vector<std::uint32_t> mFree;
    struct Active {
        std::uint32_t index, generation;
    };
    std::vector<Active> mActive;
};

} // namespace Eng
