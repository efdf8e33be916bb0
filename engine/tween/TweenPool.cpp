/*
 * Advances pooled tweens frame by frame and writes their interpolated values into transforms, UI
 * objects or setter functions. Take hands out a slot and lists it in mActive; Update adds the
 * frame's time to each listed tween that stands alone and passes the time after the delay to
 * ApplyAt. That starts the tween if needed, folds the time into a loop and writes a value, or for
 * a sequence goes through SeekSequence, which calls ApplyAt again for the children. Release raises
 * the slot's generation, so index and generation pairs held elsewhere go stale. Callbacks may make
 * or kill tweens, hence the repeated Resolve calls after them.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Eng {

namespace {

// Slack in seconds for time summed from frame deltas. Without it a 0.2 s tween whose time adds up
// to 0.199999 would need one more frame to finish.
constexpr double kEpsilon = 1e-5;

Vector4 From3(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector3 To3(Vector4 v) { return {v.x, v.y, v.z}; }
Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}
float Axis(const Vector4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }
void SetAxis(Vector4& v, int i, float f) { (i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w) = f; }

// Endless loops become INT_MAX, so ApplyAt can cap the loop number without a special case; 0
// becomes 1.
int LoopCount(const TweenPool::Slot& s) { return s.loops < 0 ? INT_MAX : std::max(1, s.loops); }

} // namespace

TweenPool& TweenPool::Get() {
    static TweenPool sPool;
    return sPool;
}

void TweenPool::Reserve(int pCount) {
    mFree.reserve(pCount);
    mActive.reserve(pCount);
    while (static_cast<int>(mSlots.size()) < pCount) {
        mSlots.emplace_back();
        mSlots.back().items.reserve(8);
        mFree.push_back(static_cast<std::uint32_t>(mSlots.size() - 1));
    }
}

// Resets a free slot to its defaults but keeps the generation: starting that over would let old
// handles match the new tween. When no slot is free the pool grows to double its size, and to at
// least 64.
std::uint32_t TweenPool::Take(Kind pKind, Object* pObject, float pDuration) {
    if (mFree.empty()) Reserve(std::max<int>(64, static_cast<int>(mSlots.size()) * 2));
    const std::uint32_t index = mFree.back();
    mFree.pop_back();
    Slot& s = mSlots[index];
    const std::uint32_t generation = s.generation;
    auto items = std::move(s.items); // keeps its capacity
    items.clear();
    s = Slot{};
    s.items = std::move(items);
    s.generation = generation;
    s.alive = true;
    s.kind = pKind;
    s.object = pObject;
    s.target = pObject;
    if (pObject) {
        s.life = pObject->weak_from_this();
        // Empty when no shared_ptr owns the object; TargetGone then cannot tell and takes the
        // object as present.
        s.tracksLife = !s.life.expired();
    }
    s.duration = std::max(0.0f, pDuration);
    mActive.push_back({index, generation});
    return index;
}

TweenPool::Slot* TweenPool::Resolve(std::uint32_t pIndex, std::uint32_t pGeneration) {
    if (pGeneration == 0 || pIndex >= mSlots.size()) return nullptr;
    Slot& s = mSlots[pIndex];
    return s.alive && s.generation == pGeneration ? &s : nullptr;
}

double TweenPool::LoopLength(const Slot& s) { return s.kind == Kind::Sequence ? s.length : s.duration; }

double TweenPool::TotalLength(const Slot& s) {
    const int loops = s.loops < 0 ? 1 : std::max(1, s.loops);
    return LoopLength(s) * loops;
}

// The weak pointer is tested first: once it has expired, object dangles and destroyed() must not
// be asked.
bool TweenPool::TargetGone(const Slot& s) const {
    if (!s.tracksLife) return false;
    if (s.life.expired()) return true;
    return s.object->destroyed();
}

Vector4 TweenPool::Read(const Slot& s) const {
    switch (s.kind) {
        case Kind::Scale: return From3(static_cast<Transform*>(s.object)->localScale());
        case Kind::Move: return From3(static_cast<Transform*>(s.object)->position());
        case Kind::LocalMove: return From3(static_cast<Transform*>(s.object)->localPosition());
        // Properties of one number travel in x, here the z angle; Write puts it back into z.
        case Kind::Rotate: return {static_cast<Transform*>(s.object)->localEulerAngles().z, 0, 0, 0};
        case Kind::AnchorPos: {
            Vector2 p = static_cast<RectTransform*>(s.object)->anchoredPosition();
            return {p.x, p.y, 0, 0};
        }
        case Kind::SizeDelta: {
            Vector2 p = static_cast<RectTransform*>(s.object)->sizeDelta();
            return {p.x, p.y, 0, 0};
        }
        case Kind::FadeGroup: return {static_cast<CanvasGroup*>(s.object)->alpha, 0, 0, 0};
        case Kind::FadeGraphic: return {static_cast<Graphic*>(s.object)->color.a, 0, 0, 0};
        case Kind::Color: {
            Color c = static_cast<Graphic*>(s.object)->color;
            return {c.r, c.g, c.b, c.a};
        }
        case Kind::Float: return {s.getter ? s.getter() : s.from.x, 0, 0, 0};
        case Kind::Callback:
        case Kind::Sequence: break;
    }
    return {};
}

void TweenPool::Write(Slot& s, Vector4 v) {
    // Replaces only the masked axes and reads the others afresh on each write, so a MoveX and a
    // MoveY tween can drive one target side by side. With axes 2 and v.y 5, a position of (1, 2,
    // 3) becomes (1, 5, 3).
    if (s.axes != 0 && s.kind != Kind::Float) {
        Vector4 now = Read(s);
        for (int i = 0; i < 4; ++i)
            if (s.axes & (1 << i)) SetAxis(now, i, Axis(v, i));
        v = now;
    }
    switch (s.kind) {
        case Kind::Scale: static_cast<Transform*>(s.object)->SetLocalScale(To3(v)); break;
        case Kind::Move: static_cast<Transform*>(s.object)->SetPosition(To3(v)); break;
        case Kind::LocalMove: static_cast<Transform*>(s.object)->SetLocalPosition(To3(v)); break;
        case Kind::Rotate: {
            auto* t = static_cast<Transform*>(s.object);
            Vector3 e = t->localEulerAngles();
            t->SetLocalEulerAngles({e.x, e.y, v.x});
            break;
        }
        case Kind::AnchorPos: static_cast<RectTransform*>(s.object)->SetAnchoredPosition({v.x, v.y}); break;
        case Kind::SizeDelta: static_cast<RectTransform*>(s.object)->SetSizeDelta({v.x, v.y}); break;
        case Kind::FadeGroup: static_cast<CanvasGroup*>(s.object)->alpha = v.x; break;
        case Kind::FadeGraphic: static_cast<Graphic*>(s.object)->color.a = v.x; break;
        case Kind::Color: static_cast<Graphic*>(s.object)->color = {v.x, v.y, v.z, v.w}; break;
        case Kind::Float:
            if (s.setter) {
                // The setter may kill its own tween: it leaves the slot while it runs.
                const std::uint32_t generation = s.generation;
                auto setter = std::move(s.setter);
                // A moved-from std::function need not be empty, and the test after the call takes
                // an empty member to mean that no new setter was given.
                s.setter = nullptr;
                setter(v.x);
                if (s.alive && s.generation == generation && !s.setter) s.setter = std::move(setter);
            }
            break;
        case Kind::Callback:
        case Kind::Sequence: break;
    }
}

// Runs once per tween, from its first ApplyAt, so later loops replay the same two values and a
// relative end is not added again.
void TweenPool::Start(Slot& s) {
    s.started = true;
    if (s.kind == Kind::Sequence || s.kind == Kind::Callback) return;
    if (TargetGone(s)) return;
    if (s.kind == Kind::Float && !s.getter) {
        // From and to were given.
    } else {
        const Vector4 now = Read(s);
        Vector4 to = s.to;
        if (s.relative) to = {now.x + to.x, now.y + to.y, now.z + to.z, now.w + to.w};
        s.from = now;
        s.to = to;
    }
    if (s.axes != 0)
        for (int i = 0; i < 4; ++i)
            if (!(s.axes & (1 << i))) SetAxis(s.to, i, Axis(s.from, i));
}

void TweenPool::Call(std::function<void()>& pCallback) {
    if (!pCallback) return;
    PlayerLoop::Guard("tween callback", nullptr, [&] { pCallback(); });
}

void TweenPool::CallKept(Slot& pSlot, std::function<void()> Slot::*pMember) {
    if (!(pSlot.*pMember)) return;
    const std::uint32_t generation = pSlot.generation;
    auto callback = std::move(pSlot.*pMember);
    pSlot.*pMember = nullptr;
    Call(callback);
    // Slots live in a deque: the reference is still good, the tween in it maybe not.
    if (pSlot.alive && pSlot.generation == generation && !(pSlot.*pMember)) pSlot.*pMember = std::move(callback);
}

// Puts the tween at t seconds after its delay, counted over all loops. With d = 2 and 3 loops, t =
// 5 gives loop 2 and local 1. At t = 6 the division gives 3, which is capped to loop 2 with local
// 2, so the tween rests on its end instead of wrapping to the start.
void TweenPool::ApplyAt(std::uint32_t pIndex, double t) {
    Slot& s = mSlots[pIndex];
    if (s.kind == Kind::Callback) return;
    if (!s.started) Start(s);
    const double d = LoopLength(s);
    const int loops = LoopCount(s);
    int loop = 0;
    double local = d;
    if (d > 0) {
        const double n = std::floor(t / d);
        loop = n >= loops ? loops - 1 : static_cast<int>(n);
        local = t - loop * d;
        if (local > d) local = d;
        if (local < 0) local = 0;
    } else {
        // Keeps the parity of the last loop: a zero-length Yoyo tween with 2 loops lands on loop
        // 1, which runs backwards, and so ends at progress 0.
        loop = loops == INT_MAX ? 0 : loops - 1;
    }
    const bool backwards = s.loopType == LoopType::Yoyo && (loop % 2) == 1;
    if (s.kind == Kind::Sequence) {
        SeekSequence(pIndex, backwards ? d - local : local, loop);
        return;
    }
    if (TargetGone(s)) return;
    float progress = d > 0 ? static_cast<float>(local / d) : 1.0f;
    if (backwards) progress = 1 - progress;
    Write(s, Lerp(s.from, s.to, EaseEvaluate(s.ease, progress)));
}

// Moves the timeline to pos within loop pLoop. The direction comes from comparing pos with the
// last position: forward runs items in the order they were placed, backward in reverse.
void TweenPool::SeekSequence(std::uint32_t pIndex, double pos, int pLoop) {
    Slot* s = &mSlots[pIndex];
    const std::uint32_t generation = s->generation;
    if (pLoop != s->lastLoop) {
        if (s->loopType == LoopType::Restart) {
            // Rewind: earlier items win, so visit them last.
            for (std::size_t i = s->items.size(); i-- > 0;) {
                const Item& item = s->items[i];
                // Children that have not started are left out, as ApplyAt would start them and
                // read their start values too early.
                if (Resolve(item.index, item.generation) && mSlots[item.index].started) ApplyAt(item.index, 0);
            }
            s->position = 0;
        }
        // Lets the items run again in the new loop, completion callbacks included.
        for (Item& item : s->items) item.done = false;
        s->lastLoop = pLoop;
    }
    const bool forward = pos >= s->position;
    s->position = pos;
    if (forward) {
        for (std::size_t i = 0; i < s->items.size(); ++i) {
            Item& item = s->items[i];
            // A finished item must not write again, or it would fight a later item on the same
            // property: with scales at 0 to 0.2 and 0.2 to 0.4, only the second may write at 0.3.
            if (item.done || pos + kEpsilon < item.start) continue;
            if (!Resolve(item.index, item.generation)) continue;
            // A long frame can pass an item's end. Capping at its length still applies its final
            // value, from which the next item then starts.
            const double local = std::min(pos - item.start, item.length);
            ApplyAt(item.index, std::max(0.0, local));
            if (pos + kEpsilon >= item.start + item.length) {
                // Set before the callback, because killing the sequence there clears items and
                // leaves this reference dangling.
                item.done = true;
                CallKept(mSlots[item.index], &Slot::onComplete);
                if (!Resolve(pIndex, generation)) return; // the callback killed the sequence
                s = &mSlots[pIndex];
            }
        }
    } else {
        for (std::size_t i = s->items.size(); i-- > 0;) {
            Item& item = s->items[i];
            // ApplyAt returns before starting a Callback item, so it is passed over here; this
            // branch runs no completion callbacks.
            if (!Resolve(item.index, item.generation) || !mSlots[item.index].started) continue;
            item.done = false;
            ApplyAt(item.index, std::clamp(pos - item.start, 0.0, item.length));
        }
    }
}

void TweenPool::Update(float pDelta, float pUnscaledDelta) {
    // Fixed before the loop, so tweens made by callbacks first run in the next Update.
    const std::size_t count = mActive.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, since a callback that makes a tween can grow mActive and move its entries.
        const Active a = mActive[i];
        Slot* s = Resolve(a.index, a.generation);
        if (!s || s->inSequence || s->paused) continue;
        if (TargetGone(*s)) {
            Kill(a.index, false);
            continue;
        }
        s->elapsed += s->unscaled ? pUnscaledDelta : pDelta;
        // elapsed includes the delay, so a delay of 0.1 and a duration of 0.2 finish at 0.3.
        if (s->elapsed + kEpsilon < s->delay) continue;
        // An endless tween compares against infinity and so does not finish by itself.
        const double total = s->loops < 0 ? INFINITY : TotalLength(*s);
        double t = std::max(0.0, s->elapsed - s->delay);
        const bool finished = t + kEpsilon >= total;
        if (finished) t = total;
        if (s->kind == Kind::Callback) {
            if (finished) Kill(a.index, true);
            continue;
        }
        ApplyAt(a.index, t);
        if (!Resolve(a.index, a.generation)) continue;
        CallKept(*s, &Slot::onUpdate);
        if (!Resolve(a.index, a.generation)) continue;
        const double d = LoopLength(*s);
        // A long frame may complete several loops, and onStepComplete runs once for each: with d =
        // 0.2, a first step to t = 0.5 gives 2 calls.
        const int loopsDone = finished ? LoopCount(*s) : d > 0 ? static_cast<int>(std::floor((t + kEpsilon) / d)) : 0;
        while (s->completedLoops < loopsDone) {
            ++s->completedLoops;
            CallKept(*s, &Slot::onStepComplete);
            if (!Resolve(a.index, a.generation)) break;
        }
        if (finished && Resolve(a.index, a.generation)) Kill(a.index, true);
    }
    // Drop the entries of tweens that went; new ones made by callbacks stay, in order.
    std::erase_if(mActive, [this](const Active& e) { return !Resolve(e.index, e.generation); });
}

// Ends the tween, completing it first if asked. When the target is gone there is no final write
// and no onComplete, but onKill still runs through Release.
void TweenPool::Kill(std::uint32_t pIndex, bool pComplete) {
    Slot& s = mSlots[pIndex];
    if (!s.alive) return;
    const std::uint32_t generation = s.generation;
    if (pComplete && !TargetGone(s)) {
        if (s.kind != Kind::Callback) {
            const double d = LoopLength(s);
            ApplyAt(pIndex, s.loops < 0 ? d : TotalLength(s));
            if (!Resolve(pIndex, generation)) return;
        }
        // Taken out before the call, so a callback that completes its own tween does not run
        // itself again.
        auto callback = std::move(s.onComplete);
        s.onComplete = nullptr;
        Call(callback);
        if (!Resolve(pIndex, generation)) return;
    }
    Release(pIndex);
}

// Frees the slot and, for a sequence, its children, whose onKill callbacks run before the
// sequence's own. The entry in mActive stays behind and is dropped by the next Update.
void TweenPool::Release(std::uint32_t pIndex) {
    Slot& s = mSlots[pIndex];
    if (!s.alive) return;
    s.alive = false; // first, so that callbacks below see it gone
    ++s.generation;
    // 0 is kept for handles that name nothing, so a wrapped counter skips it.
    if (s.generation == 0) s.generation = 1;
    auto onKill = std::move(s.onKill);
    for (const Item& item : s.items)
        if (Resolve(item.index, item.generation)) Release(item.index);
    s.items.clear();
    s.onComplete = s.onKill = s.onUpdate = s.onStepComplete = nullptr;
    s.setter = nullptr;
    s.getter = nullptr;
    s.life.reset();
    s.object = nullptr;
    s.target = nullptr;
    // Only after the children are released: their callbacks may make tweens, and one taking this
    // slot would reset the items being walked.
    mFree.push_back(pIndex);
    // Last, because the callback may already reuse this slot for a new tween.
    Call(onKill);
}

// Skips tweens placed in a sequence, which go only with it, and counts a sequence as one. The size
// is read on each pass, so tweens made by the callbacks are tested too.
int TweenPool::KillWhere(const std::function<bool(const Slot&)>& pMatch, bool pComplete) {
    int killed = 0;
    for (std::size_t i = 0; i < mActive.size(); ++i) {
        const Active a = mActive[i];
        Slot* s = Resolve(a.index, a.generation);
        if (!s || s->inSequence || !pMatch(*s)) continue;
        Kill(a.index, pComplete);
        ++killed;
    }
    return killed;
}

bool TweenPool::AnyWhere(const std::function<bool(const Slot&)>& pMatch) const {
    for (const Active& a : mActive) {
        // Checked by hand because Resolve is not const.
        const Slot& s = mSlots[a.index];
        if (s.alive && s.generation == a.generation && !s.inSequence && pMatch(s)) return true;
    }
    return false;
}

void TweenPool::KillAll(bool pComplete) {
    KillWhere([](const Slot&) { return true; }, pComplete);
    // Whatever the callbacks made goes too, without completing.
    for (std::uint32_t i = 0; i < mSlots.size(); ++i)
        if (mSlots[i].alive) Release(i);
    mActive.clear();
}

// Paused and delayed tweens count; a sequence counts as one, whatever it holds.
int TweenPool::activeCount() const {
    int n = 0;
    for (const Active& a : mActive) {
        const Slot& s = mSlots[a.index];
        n += s.alive && s.generation == a.generation && !s.inSequence ? 1 : 0;
    }
    return n;
}

bool TweenPool::Place(std::uint32_t pSequence, std::uint32_t pChildIndex, std::uint32_t pChildGeneration, double pStart) {
    Slot* seq = &mSlots[pSequence];
    Slot* child = Resolve(pChildIndex, pChildGeneration);
    // Update adds to elapsed during the delay too, so a tween that has waited even one frame is
    // refused.
    if (!child || child->inSequence || child->started || pChildIndex == pSequence || child->elapsed > 0) {
        Log::Error("Sequence: a tween that is gone, already running or already placed cannot be placed.");
        return false;
    }
    if (seq->started) {
        Log::Error("Sequence: tweens are placed before the sequence starts.");
        return false;
    }
    child->inSequence = true;
    // The delay becomes part of the item's start. A child with delay 0.1, duration 0.2 and 2
    // loops, placed at 0.4, starts at 0.5, lasts 0.4 and stretches the sequence to 0.9.
    // SeekSequence works from these copies, not from the child's delay.
    const double start = pStart + child->delay;
    const double length = TotalLength(*child);
    seq->items.push_back({pChildIndex, pChildGeneration, start, length, false});
    // Without the child's delay, so that a tween placed at the same point is not shifted by it.
    seq->lastStart = pStart;
    seq->length = std::max(seq->length, start + length);
    return true;
}

} // namespace Eng
