// Cost of one frame of the player loop with the framework's frame driver, empty and with
// subscribed callbacks.
#include <benchmark/benchmark.h>

#include "engine/loop/PlayerLoop.h"
#include "framework/app/TovlinApp.h"
#include "framework/scheduling/MonoManager.h"
#include "support/TestHost.h"

namespace {

struct Tick {
    long count = 0;
    void OnUpdate() { ++count; }
};

void BM_EmptyFrame(benchmark::State& state) {
    LorqTest::TestHost host;
    // Frames run ahead of the loop, so work done in the host's first ten frames stays out of the
    // timing.
    host.Frame(10);
    for (auto _ : state) Eng::PlayerLoop::RunFrame();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithSubscribedCallbacks(benchmark::State& state) {
    LorqTest::TestHost host;
    std::vector<Tick> ticks(static_cast<size_t>(state.range(0)));
    // The address of each element is registered, so the vector gets its full size first and must
    // not grow afterwards, or the callbacks would point at freed memory.
    for (auto& t : ticks) Lorq::TovlinApp::Mono()->update().Add(&t, &Tick::OnUpdate);
    host.Frame(10);
    for (auto _ : state) Eng::PlayerLoop::RunFrame();
    state.counters["callbacks"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithSubscribedCallbacks)->Arg(1)->Arg(100);

void BM_QueuedActionPerFrame(benchmark::State& state) {
    LorqTest::TestHost host;
    long ran = 0;
    for (auto _ : state) {
        // Queueing sits inside the timed loop, so the figure covers the hand-over of one action as
        // well as the frame after it.
        Lorq::TovlinApp::Mono()->RunInQuarnThread([&ran] { ++ran; }, 0);
        Eng::PlayerLoop::RunFrame();
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_QueuedActionPerFrame);

} // namespace
