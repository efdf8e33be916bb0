#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/AudioMixdown.h"
#include "engine/video/VideoEncoder.h"

namespace Fruit {

// Records a headless run as a video file (--video OUT.mp4): whatever the run draws, 30 pictures
// per second of the loop's clock (every other frame of the virtual clock), each drawn in
// software and encoded on the encoder's worker, with the game's sound mixed on the same clock.
// Progress goes to stderr: one line rewritten in place on a terminal, a plain line every ten
// seconds of video otherwise.
class VideoRecording {
public:
    static constexpr int kFps = 30;

    explicit VideoRecording(std::string pPath) : mPath(std::move(pPath)) {}
    ~VideoRecording();
    VideoRecording(const VideoRecording&) = delete;
    VideoRecording& operator=(const VideoRecording&) = delete;

    // Opens the file and joins the loop before the first frame; false (with one line on
    // stderr) when the file cannot be recorded.
    bool Attach();
    // Leaves the loop and the sound, then writes the file into place; false (with one line on
    // stderr, and no file) when the recording failed. The summary line goes to pLines.
    bool Finish(std::FILE* pLines);

private:
    void OnFrame();
    void Leave();
    void Record();
    void ShowProgress();
    std::string ProgressLine() const;
    // The first failure ends the recording (one line); the run goes on.
    void Stop(const std::string& pWhy);

    std::string mPath;
    Eng::VideoEncoder mEncoder;
    std::unique_ptr<Eng::AudioMixdown> mMixdown;
    int mLoopId = -1;
    bool mStarted = false;
    bool mStopped = false;
    double mFirstPicture = 0; // the loop's time of picture 0
    std::int64_t mPictures = 0;
    double mDrawSeconds = 0;
    bool mTerminal = false;
    std::chrono::steady_clock::time_point mWallStart, mLastProgress;
};

} // namespace Fruit
