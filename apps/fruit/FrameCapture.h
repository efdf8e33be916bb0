#pragma once
#include <cstdint>
#include <string>

namespace Fruit {

// Screenshots of a run: one every N frames into a folder (frame-000120.png, ...), and the last
// frame on request. Works in a window and headless alike (the headless screen draws on demand).
class FrameCapture {
public:
    FrameCapture(int pEvery, std::string pDir) : mEvery(pEvery), mDir(std::move(pDir)) {}

    // Subscribes to the frame loop when a period is set; Detach undoes it.
    void Attach();
    void Detach();
    // The current frame as a PNG; false (with a message on stderr) on failure.
    static bool WriteLast(const std::string& pPath);

    int written() const { return mWritten; }
    bool failed() const { return mFailed; }

private:
    void OnFrame();

    int mEvery;
    std::string mDir;
    std::int64_t mFrame = 0;
    int mWritten = 0;
    bool mFailed = false;
    int mLoopId = -1;
};

} // namespace Fruit
