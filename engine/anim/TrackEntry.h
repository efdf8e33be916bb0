#pragma once
#include <string>

namespace Eng {

struct SpriteClip;

// One animation playing on one track of a SpriteAnimation. Valid until its track changes.
class TrackEntry {
public:
    int trackIndex() const { return mTrack; }
    // The animation's name; empty for the empty animation.
    const std::string& animationName() const;
    bool loop() const { return mLoop; }
    bool isEmpty() const { return mClip == nullptr; }
    // Seconds played, and the animation's length.
    float trackTime() const { return mTime; }
    float duration() const;
    // The frame shown now (0-based).
    int frame() const;
    // Completed once, or at least one loop.
    bool isComplete() const { return mCompletions > 0; }

private:
    friend class SpriteAnimation;

    int mTrack = 0;
    const SpriteClip* mClip = nullptr;
    bool mLoop = false;
    float mTime = 0;
    int mCompletions = 0;
    bool mActive = false;
};

} // namespace Eng
