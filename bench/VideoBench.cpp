// What one picture of a recording costs: the two game frames it spans, drawing the round in
// software, and the encoder's worker (RGBA to YUV, H.264, AAC, MP4), each on its own thread's CPU,
// against the budget of a minute of play in 30 s of one core (16.7 ms a picture).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "ThreadCpuClock.h"
#include "engine/core/Screen.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/video/VideoEncoder.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "game/MainVController.h"
#include "support/GameField.h"

namespace {

using LorqBench::ThreadCpuSeconds;

constexpr int kPictures = 300; // ten seconds of video

// Setup runs untimed. The loop then adds up CPU seconds for frames and drawing from this thread's
// clock and takes the encoding time from the encoder's own statistics; after it the sums become
// milliseconds a picture.
void BM_VideoPicture(benchmark::State& state) {
    LorqTest::GameField game;
    game.StartRound();
    // Four rows of six: x runs from -2.8 to 2.7, y from -3.6 to 0.3, and the first argument cycles
    // through 1 to 6.
    for (int i = 0; i < 24; ++i)
        game.Spawn(1 + i % 6, {-2.8f + 1.1f * static_cast<float>(i % 6), -3.6f + 1.3f * static_cast<float>(i / 6), 0});
    game.host().Frame(120);
    Lorq::TovlinApp::UI()->Open<ZK::Fruit::Vimble::MainVController>();
    game.host().Frame(60);
    // The cast to a reference throws if the screen is another renderer; the pixels of the headless
    // surface are needed below.
    auto& screen = dynamic_cast<Eng::HeadlessRenderer&>(Eng::Renderer::screen());
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "lorq-video-bench.mp4";
    // Zeros for a thirtieth of a second, two values per sampling step, to go with one picture at
    // 30 fps.
    std::vector<std::int16_t> sound(Eng::VideoEncoder::kSoundRate / 30 * 2, 0);

    double frameS = 0, drawS = 0, encodeS = 0, waitS = 0;
    for (auto _ : state) {
        Eng::VideoEncoder encoder;
        if (!encoder.Open(file, {.width = Eng::Screen::width(), .height = Eng::Screen::height(), .fps = 30, .sound = true})) {
            // SkipWithError only marks the run as failed, so the function has to return by itself.
            state.SkipWithError(encoder.error().c_str());
            return;
        }
        for (int i = 0; i < kPictures; ++i) {
            double start = ThreadCpuSeconds();
            // Two game frames go into each picture: 60 frames a second of play, 30 pictures a
            // second of video.
            Eng::PlayerLoop::RunFrame();
            Eng::PlayerLoop::RunFrame();
            frameS += ThreadCpuSeconds() - start;
            // The clock is read again so that drawing does not include the frames before it.
            start = ThreadCpuSeconds();
            Eng::SceneRenderer::Render(screen);
            screen.Present();
            drawS += ThreadCpuSeconds() - start;
            // Handing over sound and picture lies outside both timed spans.
            encoder.AddSound(sound);
            encoder.AddPicture(static_cast<const std::uint8_t*>(screen.surface()->pixels), screen.surface()->pitch);
        }
        if (!encoder.Finish()) {
            state.SkipWithError(encoder.error().c_str());
            return;
        }
        // Read after Finish, so the pictures still queued when the loop ended are counted too.
        encodeS += encoder.stats().encodeSeconds;
        waitS += encoder.stats().waitSeconds;
    }
    std::filesystem::remove(file);
    const double n = static_cast<double>(state.iterations()) * kPictures;
    const double frame = frameS * 1e3 / n, draw = drawS * 1e3 / n, encode = encodeS * 1e3 / n;
    // A minute has 1800 pictures, and 30000 ms shared among them is 16.67 ms each.
    const double total = frame + draw + encode, budget = 30.0 * 1e3 / (60 * 30);
    state.counters["frames_ms"] = frame;
    state.counters["draw_ms"] = draw;
    state.counters["encode_ms"] = encode;
    std::printf(
        "video picture (720 x 1280, a round with the main window): two game frames %.2f ms + drawing %.2f ms + encoding %.2f ms "
        "= %.2f ms of CPU; budget %.2f ms (a 60 s round in %.1f s of one core; aim 30 s); caller waited %.2f ms a picture\n",
        frame, draw, encode, total, budget, total * 1800 / 1e3, waitS * 1e3 / n);
}
// One iteration already holds 300 pictures, enough for an average.
BENCHMARK(BM_VideoPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
