// The play field headless with 60 fruits settling and merging, one game frame beside a raw Box2D
// loop stepping the same bodies, and the allocations of a steady frame once the heap is still.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "ThreadCpuClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "support/AllocationCounter.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;
using LorqBench::ThreadCpuSeconds;

constexpr int kFruits = 60;
constexpr int kFrames = 300; // five seconds: the drop, the merges, the settling

struct Drop {
    int kind;
    Eng::Vector3 pos;
};

// The same 60 fruits every run: small kinds in rows over the container.
std::vector<Drop> Drops() {
    std::vector<Drop> drops;
    std::uint32_t seed = 12345;
    for (int i = 0; i < kFruits; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int kind = 1 + static_cast<int>((seed >> 16) % 5);
        drops.push_back({kind, {-2.8f + 0.7f * static_cast<float>(i % 9), -3.6f + 0.95f * static_cast<float>(i / 9), 0}});
    }
    return drops;
}

// The field's bodies as plain Box2D: the container's boxes and a circle per fruit, stepped at the
// player loop's fixed step for the steps kFrames frames hold.
double RawBox2DSeconds(const std::vector<Drop>& pDrops, const std::vector<float>& pRadius, int pSteps) {
    b2World world({Eng::Physics2D::gravity.x, Eng::Physics2D::gravity.y});
    auto box = [&world](float x, float y, float w, float h) {
        b2BodyDef def;
        def.position.Set(x, y);
        b2PolygonShape shape;
        shape.SetAsBox(w / 2, h / 2);
        world.CreateBody(&def)->CreateFixture(&shape, 0);
    };
    box(0, -5.2f, 8.1f, 1.2f);
    box(-3.65f, 1.8f, 0.4f, 16.4f);
    box(3.65f, 1.8f, 0.4f, 16.4f);
    for (const Drop& d : pDrops) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(d.pos.x, d.pos.y);
        def.gravityScale = FruitItem::kDropGravity;
        def.angularDamping = 0.6f;
        b2CircleShape shape;
        shape.m_radius = pRadius[d.kind];
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = 0.3f;
        fixture.restitution = 0.05f;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < pSteps; ++i) world.Step(Eng::Time::kFixedDeltaTime, 8, 3);
    return ThreadCpuSeconds() - start;
}

void BM_FieldFrameVsRawBox2D(benchmark::State& state) {
    LorqTest::GameField game;
    const std::vector<Drop> drops = Drops();
    std::vector<float> radius(12, 0);
    double gameSeconds = 0, rawSeconds = 0;
    long frames = 0, steps = 0, merges = 0;
    std::int64_t steadyAllocations = 0;
    long steadyFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.StartRound();
        for (const Drop& d : drops)
            if (FruitItem* f = game.Spawn(d.kind, d.pos))
                radius[d.kind] = f->gameObject()->GetComponent<Eng::CircleCollider2D>()->radius() * f->transform()->lossyScale().x;
        const int before = game.host().physicsStepCount();
        state.ResumeTiming();

        const double start = ThreadCpuSeconds();
        for (int i = 0; i < kFrames; ++i) Eng::PlayerLoop::RunFrame();
        gameSeconds += ThreadCpuSeconds() - start;

        state.PauseTiming();
        const int ran = game.host().physicsStepCount() - before;
        frames += kFrames;
        steps += ran;
        merges += kFruits - FightModel::allItems.Count();
        rawSeconds += RawBox2DSeconds(drops, radius, ran);
        // The heap at rest: nothing the player loop does should reach the heap.
        game.host().Frame(300);
        LorqTest::AllocationCounter::Start();
        game.host().Frame(120);
        steadyAllocations += LorqTest::AllocationCounter::Stop();
        steadyFrames += 120;
        state.ResumeTiming();
    }
    const double gameUs = gameSeconds * 1e6 / static_cast<double>(frames);
    const double rawUs = rawSeconds * 1e6 / static_cast<double>(frames);
    state.counters["game_us_per_frame"] = gameUs;
    state.counters["raw_box2d_us_per_frame"] = rawUs;
    state.counters["game_over_raw"] = rawUs > 0 ? gameUs / rawUs : 0;
    state.counters["steps_per_frame"] = static_cast<double>(steps) / static_cast<double>(frames);
    state.counters["fruits_merged_away"] = static_cast<double>(merges) / static_cast<double>(state.iterations());
    state.counters["steady_allocs_per_frame"] = static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
}
BENCHMARK(BM_FieldFrameVsRawBox2D)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
