// One frame with 5,000 running tweens of mixed kinds (moves, local moves, scales,
// rotations, sprite fades, float values), all looping so none ends: time per frame and
// allocations per frame after warm-up.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_count.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/target_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace {

// Object i gets a tween of kind i % 6, so 5,000 objects give 834 each of the first two kinds and
// 833 each of the other four. The figures cover whole engine steps, not only the tween updates.
void BM_FrameWithTweens(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    eng::Engine engine({.contentRoot = {}, .randomSeed = 1});
    const int count = static_cast<int>(state.range(0));
    // Sized once, before the loop, because the float tweens keep pointers into it; growing it
    // later would leave them pointing at freed memory.
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        eng::Object& o = engine.createObject("Tweened");
        auto& sprite = o.addComponent<eng::SpriteRenderer>();
        // Lengths run from 0.5 s to 0.999 s and repeat every 500 objects, so the tweens do not all
        // turn round in the same frame.
        const float seconds = 0.5f + 0.001f * static_cast<float>(i % 500);
        eng::Tween t;
        switch (i % 6) {
            case 0:
                t = eng::tween::move(o, {3, 1, 0}, seconds);
                break;
            case 1:
                t = eng::tween::localMove(o, {-2, 4, 0}, seconds);
                break;
            case 2:
                t = eng::tween::scale(o, 2.0f, seconds);
                break;
            case 3:
                t = eng::tween::rotate(o, {0, 0, 90}, seconds);
                break;
            case 4:
                t = eng::tween::fade(sprite, 0, seconds);
                break;
            default: {
                float* v = &values[static_cast<std::size_t>(i)];
                t = eng::tween::to(
                    &o, [v] { return *v; }, [v](float x) { *v = x; }, 10.0f, seconds);
            }
        }
        // The -1 means loop without end. Since 6 is even, i % 2 follows the kind: cases 0, 2 and 4
        // get OutQuad, the others Linear.
        t.setLoops(-1, eng::LoopType::Yoyo).setEase(i % 2 ? eng::Ease::Linear : eng::Ease::OutQuad);
    }
    for (int i = 0; i < 10; ++i) engine.step(0.02f);
    // Read after the ten warm-up steps, so that setup and first-frame allocations stay out of the
    // per-frame count.
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) engine.step(0.02f);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before) /
                                         static_cast<double>(state.iterations());
    // A tween that had ended would make the later frames cheaper, so the result counts only if all
    // are still active.
    if (eng::TweenSystem::of(engine).activeCount() != static_cast<std::size_t>(count))
        state.SkipWithError("tweens ended");
}
BENCHMARK(BM_FrameWithTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same frame without tweens: the fixed cost of 5,000 objects with a renderer.
void BM_FrameWithoutTweens(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    eng::Engine engine({.contentRoot = {}, .randomSeed = 1});
    for (int i = 0; i < state.range(0); ++i)
        engine.createObject("Still").addComponent<eng::SpriteRenderer>();
    // The same warm-up and step length as with tweens, so that the two times can be subtracted.
    for (int i = 0; i < 10; ++i) engine.step(0.02f);
    for (auto _ : state) engine.step(0.02f);
}
BENCHMARK(BM_FrameWithoutTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
