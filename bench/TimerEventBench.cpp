// Timer passes over many registered timers, and event dispatch by id compared on the same work
// (deliver one int to N listeners) with libsigc++ signals and a plain vector of std::function.
#include <benchmark/benchmark.h>

#include <any>
#include <array>
#include <functional>
#include <sigc++/sigc++.h>
#include <unordered_map>
#include <vector>

#include "framework/events/EventManager.h"
#include "framework/scheduling/TimerManager.h"

namespace {

struct Sink : public sigc::trackable {
    long sum = 0;
    void On(int pValue) { sum += pValue; }
};

// ---- timers ----

// Every timer fires in every pass.
void BM_TimerPassAllFiring(benchmark::State& state) {
    Lorq::TimerManager timers;
    long fired = 0;
    for (int i = 0; i < state.range(0); ++i) timers.Update([&fired] { ++fired; });
    timers.OnUpdate(Lorq::TimerType::GameFrame);
    for (auto _ : state) timers.OnUpdate(Lorq::TimerType::GameFrame);
    benchmark::DoNotOptimize(fired);
    state.counters["timers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TimerPassAllFiring)->Arg(1000)->Arg(10000);

// Every timer is counting down a long delay: the pass only checks.
void BM_TimerPassAllWaiting(benchmark::State& state) {
    Lorq::TimerManager timers;
    long fired = 0;
    for (int i = 0; i < state.range(0); ++i) timers.WaitUpdate(1 << 30, [&fired] { ++fired; });
    timers.OnUpdate(Lorq::TimerType::GameFrame);
    for (auto _ : state) timers.OnUpdate(Lorq::TimerType::GameFrame);
    benchmark::DoNotOptimize(fired);
    state.counters["timers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TimerPassAllWaiting)->Arg(1000)->Arg(10000);

// Half the timers belong to another pass: the scan skips them.
void BM_TimerPassMixedTypes(benchmark::State& state) {
    Lorq::TimerManager timers;
    long fired = 0;
    for (int i = 0; i < state.range(0); ++i) {
        if (i % 2) timers.Update([&fired] { ++fired; });
        else timers.LateUpdate([&fired] { ++fired; });
    }
    timers.OnUpdate(Lorq::TimerType::GameFrame);
    for (auto _ : state) timers.OnUpdate(Lorq::TimerType::GameFrame);
    benchmark::DoNotOptimize(fired);
    state.counters["timers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TimerPassMixedTypes)->Arg(1000)->Arg(10000);

// ---- event dispatch ----

constexpr int kEventId = 10001;

void BM_DispatchEventManager(benchmark::State& state) {
    Lorq::EventManager events;
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks) events.Add(kEventId, &s, &Sink::On);
    for (int id = 1; id < 64; ++id) events.Add(id, [](int) {}); // other ids in the map
    const std::array<std::any, 1> args{std::any(1)};
    for (auto _ : state) events.Dispatch(kEventId, args);
    benchmark::DoNotOptimize(sinks.front().sum);
}
// Compared with BM_DispatchFunctionVectorById by their fastest of five repetitions (BenchMain).
BENCHMARK(BM_DispatchEventManager)->Arg(1)->Arg(10)->Repetitions(5);

void BM_DispatchSigc(benchmark::State& state) {
    sigc::signal<void, int> signal;
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks) signal.connect(sigc::mem_fun(s, &Sink::On));
    for (auto _ : state) signal.emit(1);
    benchmark::DoNotOptimize(sinks.front().sum);
}
BENCHMARK(BM_DispatchSigc)->Arg(1)->Arg(10);

void BM_DispatchFunctionVector(benchmark::State& state) {
    std::vector<std::function<void(int)>> listeners;
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks) listeners.emplace_back([&s](int v) { s.On(v); });
    for (auto _ : state) {
        for (auto& f : listeners) f(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.front().sum);
}
BENCHMARK(BM_DispatchFunctionVector)->Arg(1)->Arg(10);

// The plain vector again, found by id in a hash map first: the same look-up the manager does.
void BM_DispatchFunctionVectorById(benchmark::State& state) {
    std::unordered_map<int, std::vector<std::function<void(int)>>> byId;
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks) byId[kEventId].emplace_back([&s](int v) { s.On(v); });
    for (int id = 1; id < 64; ++id) byId[id].emplace_back([](int) {});
    for (auto _ : state) {
        auto it = byId.find(kEventId);
        if (it != byId.end())
            for (auto& f : it->second) f(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.front().sum);
}
BENCHMARK(BM_DispatchFunctionVectorById)->Arg(1)->Arg(10)->Repetitions(5);

} // namespace
