/*
 * Turns the frames of a running game into pictures and sound for the encoder. Attach opens the
 * encoder, routes the game's audio into a mixdown and hooks a callback into the render phase; the
 * callback decides from the loop's clock whether a picture is due, and if so draws the screen and
 * hands over sound, then pixels. The count of accepted pictures is the shared clock: due times,
 * progress and the summary derive from it. A run ends through Finish or, on the first failure,
 * through Stop, and both detach from the loop and the audio device before the encoder is closed.
 */
#include "VideoRecording.h"

#include <SDL.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fmt/format.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Screen.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SceneRenderer.h"

namespace Fruit {

namespace {
// A picture is due once the clock is within this of its time (the clock adds up 1/60 steps).
constexpr double kDueSlack = 1e-6;
// Counted in pictures, 10 * 30 = 300, so the spacing follows video time and not wall time.
constexpr int kPlainLineEvery = 10 * VideoRecording::kFps;

double Since(std::chrono::steady_clock::time_point pStart) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - pStart).count();
}

// This thread's CPU time: drawing is measured apart from the encoder's worker, which may share
// the core with it.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
} // namespace

// The loop callback captures this, so it must be gone before the object is.
VideoRecording::~VideoRecording() { Leave(); }

bool VideoRecording::Attach() {
    Eng::VideoEncoder::Options options{.width = Eng::Screen::width(), .height = Eng::Screen::height(), .fps = kFps, .sound = true};
    if (!mEncoder.Open(mPath, options)) {
        std::fprintf(stderr, "fruit: cannot record the video %s: %s\n", mPath.c_str(), mEncoder.error().c_str());
        return false;
    }
    if (!mEncoder.soundNote().empty())
        std::fprintf(stderr, "fruit: the video %s has no sound: %s\n", mPath.c_str(), mEncoder.soundNote().c_str());
    // Installed before anything plays, so every sound of the run is heard.
    mMixdown = std::make_unique<Eng::AudioMixdown>(Eng::PlayerLoop::RealTimeNow());
    Eng::AudioDevice::SetMixdown(mMixdown.get());
    mLoopId = Eng::PlayerLoop::AddLoopCallback(Eng::LoopPhase::Render, [this] { OnFrame(); });
    mTerminal = ::isatty(STDERR_FILENO) == 1;
    mWallStart = mLastProgress = std::chrono::steady_clock::now();
    return true;
}

// Safe to call repeatedly: Finish, Stop and the destructor all come here, and -1 and the null
// mixdown mark what is already undone. The device holds a raw pointer, so it is cleared before the
// mixdown is destroyed.
void VideoRecording::Leave() {
    if (mLoopId >= 0) Eng::PlayerLoop::RemoveLoopCallback(mLoopId);
    mLoopId = -1;
    if (mMixdown) Eng::AudioDevice::SetMixdown(nullptr);
    mMixdown.reset();
}

void VideoRecording::OnFrame() {
    const double now = Eng::PlayerLoop::RealTimeNow();
    if (!mStarted) {
        // The video starts with the first drawn frame; what sounded before it is not in it.
        mStarted = true;
        mFirstPicture = now;
        mMixdown->Take();
    }
    // Due times come from the count, not from a running sum, so they do not drift. With 1/60 s
    // steps picture 1 is due at 0.0333 s: the frame at 0.0167 s returns here, the next one
    // records. A call records at most one picture, so after a clock jump the following frames
    // catch up one by one.
    if (now + kDueSlack < mFirstPicture + static_cast<double>(mPictures) / kFps) return;
    Record();
}

void VideoRecording::Record() {
    Eng::Renderer& screen = Eng::Renderer::screen();
    auto* software = dynamic_cast<Eng::HeadlessRenderer*>(&screen);
    const SDL_Surface* surface = software ? software->surface() : nullptr;
    if (!surface) return Stop("the screen is not drawn in software (record headless runs)");
    const double drawStart = ThreadCpuSeconds();
    // A frame already rendered to the screen is not rendered a second time.
    if (Eng::Renderer::lastScreenFrame() != Eng::Time::frameCount()) Eng::SceneRenderer::Render(screen);
    screen.Present(); // the queued drawing lands in the surface
    mDrawSeconds += ThreadCpuSeconds() - drawStart;
    // The encoder was opened with the size read in Attach, so pixels of another size must not
    // reach it.
    if (surface->w != Eng::Screen::width() || surface->h != Eng::Screen::height())
        return Stop(fmt::format("the screen changed size to {} x {}", surface->w, surface->h));
    mEncoder.AddSound(mMixdown->Take());
    if (!mEncoder.AddPicture(static_cast<const std::uint8_t*>(surface->pixels), surface->pitch)) return Stop(mEncoder.error());
    ++mPictures;
    ShowProgress();
}

// The leading newline keeps the message off the progress line being rewritten. Setting mStopped
// makes a later Finish return false without a second message.
void VideoRecording::Stop(const std::string& pWhy) {
    std::fprintf(stderr, "%sfruit: cannot record the video %s: %s\n", mTerminal && mPictures > 0 ? "\n" : "", mPath.c_str(), pWhy.c_str());
    mStopped = true;
    Leave();
    mEncoder.Abandon();
}

std::string VideoRecording::ProgressLine() const {
    const double seconds = static_cast<double>(mPictures) / kFps;
    const double wall = Since(mWallStart);
    return fmt::format("fruit: video {}: {} frames, {:.1f} s of game, {:.1f}x game speed", mPath, mPictures, seconds,
                       wall > 0 ? seconds / wall : 0.0);
}

void VideoRecording::ShowProgress() {
    if (!mTerminal) {
        if (mPictures % kPlainLineEvery == 0) std::fprintf(stderr, "%s\n", ProgressLine().c_str());
        return;
    }
    // At most four rewrites a second; the erase code clears the tail of a longer previous line.
    if (Since(mLastProgress) < 0.25) return;
    mLastProgress = std::chrono::steady_clock::now();
    std::fprintf(stderr, "\r%s\x1b[K", ProgressLine().c_str());
    std::fflush(stderr);
}

bool VideoRecording::Finish(std::FILE* pLines) {
    if (mStopped || !mEncoder.isOpen()) return false;
    if (mTerminal && mPictures > 0) std::fprintf(stderr, "\r%s\x1b[K\n", ProgressLine().c_str());
    if (mPictures == 0) {
        Stop("no frame was drawn");
        return false;
    }
    // Must precede Leave, which destroys the mixdown.
    mEncoder.AddSound(mMixdown->Take()); // the sound of the last picture
    Leave();
    if (!mEncoder.Finish()) {
        std::fprintf(stderr, "fruit: cannot record the video %s: %s\n", mPath.c_str(), mEncoder.error().c_str());
        mStopped = true;
        return false;
    }
    const Eng::VideoEncoder::Stats stats = mEncoder.stats();
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(mPath, ec);
    const double seconds = static_cast<double>(mPictures) / kFps;
    const double wall = Since(mWallStart);
    // Clearing the lowest bit prints an odd size as the even one below it, 451 as 450. A file size
    // that cannot be read shows as 0.0 MB and does not fail the recording.
    std::fprintf(pLines, "%s\n",
                 fmt::format("fruit: video {}: {} frames, {:.1f} s at {} fps, {} x {}, {}, {:.1f} MB; drawing {:.1f} s, encoding {:.1f} s "
                             "(worker), waiting {:.1f} s, {:.1f}x game speed",
                             mPath, mPictures, seconds, kFps, Eng::Screen::width() & ~1, Eng::Screen::height() & ~1, mEncoder.codecs(),
                             ec ? 0.0 : static_cast<double>(bytes) / 1e6, mDrawSeconds, stats.encodeSeconds, stats.waitSeconds,
                             wall > 0 ? seconds / wall : 0.0)
                     .c_str());
    return true;
}

} // namespace Fruit
