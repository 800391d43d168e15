// One fixed step of a pile of 300 dynamic boxes resting on each other in a bin, through
// the engine's physics world (sync, Box2D's step, placements written back, the overlap
// pass, contact delivery) against the same pile stepped through Box2D alone.
//
// Both piles start alike and are rebuilt every BATCH steps, so both measure the same part
// of the pile's life: falling together, then resting in contact.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "bench/alloc_count.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

constexpr int COLUMNS = 15;
constexpr int ROWS = 20;
constexpr float BOX = 0.5f;
constexpr float SPACING = 0.55f;
constexpr int WARM_UP_STEPS = 50;  // the boxes have landed on each other
constexpr int BATCH = 150;
constexpr float STEP = eng::GameTime::FIXED_DELTA;

eng::Vec2 boxPlace(int i) {
    const int column = i % COLUMNS, row = i / COLUMNS;
    // Every other row is shifted a little, so the pile settles rather than standing in towers.
    const float shift = (row % 2) * 0.1f;
    return {(static_cast<float>(column) - COLUMNS / 2) * SPACING + shift,
            1.0f + static_cast<float>(row) * SPACING};
}

struct Wall {
    eng::Vec2 center, size;
};
constexpr Wall WALLS[] = {{{0, 0}, {12, 1}}, {{-5, 6}, {1, 12}}, {{5, 6}, {1, 12}}};

// The pile in Box2D alone, with the settings the engine gives its bodies.
class BarePile {
public:
    BarePile() : world_(b2Vec2(0, -9.81f)) {
        for (const Wall& w : WALLS) {
            b2BodyDef def;
            def.position.Set(w.center.x, w.center.y);
            b2PolygonShape shape;
            shape.SetAsBox(w.size.x / 2, w.size.y / 2);
            world_.CreateBody(&def)->CreateFixture(&shape, 1.0f)->SetFriction(0.4f);
        }
        for (int i = 0; i < COLUMNS * ROWS; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(boxPlace(i).x, boxPlace(i).y);
            def.angularDamping = 0.05f;
            b2Body* body = world_.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(BOX / 2, BOX / 2);
            body->CreateFixture(&shape, 1.0f)->SetFriction(0.4f);
            b2MassData mass;
            body->GetMassData(&mass);
            mass.I /= mass.mass;  // a mass of 1, as the engine's default
            mass.mass = 1;
            body->SetMassData(&mass);
        }
    }
    void step() {
        world_.Step(STEP, eng::PhysicsWorld::VELOCITY_ITERATIONS,
                    eng::PhysicsWorld::POSITION_ITERATIONS);
    }
    int contactCount() const { return world_.GetContactCount(); }

private:
    b2World world_;
};

// The same pile as scene objects with bodies and colliders.
class EnginePile {
public:
    EnginePile()
        : engine_({.contentRoot = {}, .randomSeed = 1}), world_(eng::PhysicsWorld::of(engine_)) {
        world_.setGravity({0, -9.81f});
        for (const Wall& w : WALLS) {
            eng::Object& o = engine_.createObject("Wall");
            o.transform().setPosition(w.center);
            o.addComponent<eng::BoxCollider2D>().setSize(w.size);
        }
        for (int i = 0; i < COLUMNS * ROWS; ++i) {
            eng::Object& o = engine_.createObject("Box");
            o.transform().setPosition(boxPlace(i));
            o.addComponent<eng::Rigidbody2D>();
            o.addComponent<eng::BoxCollider2D>().setSize({BOX, BOX});
        }
    }
    void step() { world_.fixedStep(engine_); }

private:
    eng::Engine engine_;
    eng::PhysicsWorld& world_;
};

template <class Pile>
void warmUp(Pile& pile) {
    for (int i = 0; i < WARM_UP_STEPS; ++i) pile.step();
}

void BM_PileStepBox2D(benchmark::State& state) {
    auto pile = std::make_unique<BarePile>();
    warmUp(*pile);
    int steps = 0;
    for (auto _ : state) {
        if (steps == BATCH) {
            state.PauseTiming();
            pile = std::make_unique<BarePile>();
            warmUp(*pile);
            steps = 0;
            state.ResumeTiming();
        }
        pile->step();
        ++steps;
    }
    state.counters["contacts"] = pile->contactCount();
}
BENCHMARK(BM_PileStepBox2D)->Unit(benchmark::kMicrosecond);

// Timed by hand: each iteration steps the engine's pile (the time reported) and then the
// bare pile, so the two are measured over the same stretch of the run; "ratio" is the
// engine's time over Box2D's.
void BM_PileStepEngine(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    using Clock = std::chrono::steady_clock;
    std::optional<EnginePile> pile;
    std::optional<BarePile> bare;
    auto rebuild = [&] {
        pile.reset();
        pile.emplace();
        bare.emplace();
        warmUp(*pile);
        warmUp(*bare);
    };
    rebuild();
    int steps = 0;
    double engineSeconds = 0, bareSeconds = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (steps == BATCH) {
            rebuild();
            steps = 0;
        }
        const std::uint64_t allocsBefore = bench::allocationCount();
        const auto t0 = Clock::now();
        pile->step();
        const auto t1 = Clock::now();
        allocations += bench::allocationCount() - allocsBefore;
        bare->step();
        const auto t2 = Clock::now();
        const double ours = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += ours;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(ours);
        ++steps;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["box2d_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_PileStepEngine)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
