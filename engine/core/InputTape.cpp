/*
 * Stores a run's input as one flat event list plus, for each frame, a step and a range in that
 * list. RecordFrame appends to both and FeedFrame injects the next range; neither looks at the
 * mode.
 */
#include "engine/core/InputTape.h"

#include <algorithm>

namespace Eng {

void InputTape::StartRecording() {
    frames.clear();
    events.clear();
    frames.reserve(60 * 60 * 4); // a few minutes of play before the lists grow
    events.reserve(4096);
    mMode = Mode::Recording;
}

void InputTape::StartPlaying() {
    mNext = 0;
    mMode = Mode::Playing;
}

void InputTape::Stop() { mMode = Mode::Idle; }

void InputTape::FeedFrame() {
    if (mNext >= frames.size()) return;
    const Frame& frame = frames[mNext++];
    // Cut to the list's end: first 8, count 5 and 10 events inject 8 and 9.
    const std::size_t end = std::min<std::size_t>(std::size_t{frame.firstEvent} + frame.eventCount, events.size());
    for (std::size_t i = frame.firstEvent; i < end; ++i) Input::Inject(events[i]);
}

void InputTape::RecordFrame(double pStep, const std::vector<InputEvent>& pApplied) {
    frames.push_back({pStep, static_cast<std::uint32_t>(events.size()), static_cast<std::uint32_t>(pApplied.size())});
    events.insert(events.end(), pApplied.begin(), pApplied.end());
}

} // namespace Eng
