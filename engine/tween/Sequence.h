#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace Eng {

// A tween made of tweens placed on one timeline (Tweens::NewSequence()).
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(panel, 1.15f, 0.2f)).Append(Tweens::Scale(panel, 1.0f, 0.2f));
//   s.Join(Tweens::Fade(group, 1.0f, 0.4f));  // runs beside the last appended tween
//   s.AppendInterval(0.1f).AppendCallback([] { ... });
//
// A tween placed in a sequence is run by it and no longer on its own: its delay (set before it is
// placed) shifts its start, its loops (-1 counts as one) and ease apply inside the sequence, and
// killing the sequence kills it. Place tweens before the sequence starts (its first frame);
// placing a tween that already runs somewhere else, or one that is gone, does nothing and is logged.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween pTween);
    // Starts at the same time as the previously appended (or joined) tween.
    Sequence& Join(Tween pTween);
    // Starts at pAtSeconds from the sequence's start.
    Sequence& Insert(float pAtSeconds, Tween pTween);
    Sequence& AppendInterval(float pSeconds);
    Sequence& AppendCallback(std::function<void()> pCallback);
    Sequence& InsertCallback(float pAtSeconds, std::function<void()> pCallback);
    Sequence& JoinCallback(std::function<void()> pCallback);

private:
    friend class TweenPool;
    friend class Tweens;
    Sequence(std::uint32_t pIndex, std::uint32_t pGeneration) : Tween(pIndex, pGeneration) {}
};

} // namespace Eng
