// Pointer processing with 1,000 overlapping listening colliders under a held pointer: the
// hit tests, ranking and dispatch of one frame, against the same frame with nothing under
// the pointer (the rest of the frame's fixed cost).

#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/event_pump.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "src/events/MouseEventProccessor.h"
#include "src/events/MouseEventSystem.h"

namespace {

void BM_PointerOverManyListeners(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    eng::Engine engine({.contentRoot = {}, .randomSeed = 1});
    eng::Input::of(engine);
    auto& pump = *engine.system<eng::EventPump>();
    engine.createObject("Main Camera").addComponent<eng::Camera>();
    const bool overThem = state.range(0) == 1;
    int heard = 0;
    for (int i = 0; i < 1000; ++i) {
        eng::Object& o = engine.createObject("Listener");
        o.transform().setPosition({0.001f * static_cast<float>(i), 0, 0});
        o.addComponent<eng::BoxCollider2D>().setSize({2, 2});
        auto& sprite = o.addComponent<eng::SpriteRenderer>();
        sprite.setSortingLayerName("Foreground" + std::to_string(i % 4 + 1));
        sprite.setSortingOrder(i % 17);
        o.addComponent<TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
            [&heard](eng::Object&, TavroUtils::Events::MouseEventType) { ++heard; });
    }
    TavroUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    // Held down over the pile (or beside it): every frame hit-tests PRESSED and hover.
    const eng::Vec2 at = overThem ? eng::Vec2{640, 360} : eng::Vec2{1200, 700};
    pump.inject(eng::InputEvent::pointerMove(at));
    pump.inject(eng::InputEvent::pointerDown(at));
    for (int i = 0; i < 5; ++i) engine.step(0.02f);
    heard = 0;
    const std::uint64_t allocsBefore = bench::allocationCount();
    for (auto _ : state) engine.step(0.02f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocsBefore) /
        static_cast<double>(state.iterations());
    if (overThem && heard == 0) state.SkipWithError("no pointer event was delivered");
}
BENCHMARK(BM_PointerOverManyListeners)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("over")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
