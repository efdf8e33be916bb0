#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Input.h"

namespace Eng {

// Every frame's input and clock step, recorded as Input applies them and played back frame for
// frame. Input is the one point every event passes (the window's SDL events, bots, tests), so a
// tape of a run holds all that the player did to it; played back from a fresh start with the same
// steps, the run does it again. Attach with Input::SetTape.
class InputTape {
public:
    struct Frame {
        double step = 0;              // the clock's step at the start of the frame
        std::uint32_t firstEvent = 0; // into events
        std::uint32_t eventCount = 0;
    };
    std::vector<Frame> frames;
    std::vector<InputEvent> events;

    // From the next frame on, each frame's step and events are appended.
    void StartRecording();
    // From the next frame on, frame after frame of the tape replaces the live input; past its end
    // frames have no input.
    void StartPlaying();
    void Stop();
    bool recording() const { return mMode == Mode::Recording; }
    bool playing() const { return mMode == Mode::Playing; }

    // Playing: the frame the next BeginFrame feeds, its step (what the driver hands RunFrame),
    // and whether the tape is played to its end.
    std::size_t nextFrame() const { return mNext; }
    double nextStep() const { return mNext < frames.size() ? frames[mNext].step : 1.0 / 60.0; }
    bool finished() const { return mNext >= frames.size(); }

    // Input's side: queue this frame's recorded events; note a frame and what it applied.
    void FeedFrame();
    void RecordFrame(double pStep, const std::vector<InputEvent>& pApplied);

private:
    enum class Mode { Idle, Recording, Playing };
    Mode mMode = Mode::Idle;
    std::size_t mNext = 0;
};

} // namespace Eng
