// One frame of the engine with many live objects, each with a component whose update is
// trivial: the fixed cost the frame loop adds per component.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/alloc_count.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

// Frames run before measuring, so first-frame work (starts, lists growing) is over.
constexpr int WARM_UP_FRAMES = 10;

class Ticker : public eng::Component {
public:
    std::int64_t ticks = 0;

protected:
    void update() override { ++ticks; }
};

void BM_FrameWithTrivialUpdates(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    eng::Engine engine({.contentRoot = {}, .randomSeed = 1});
    const auto count = state.range(0);
    Ticker* first = nullptr;
    for (std::int64_t i = 0; i < count; ++i) {
        Ticker& t = engine.createObject("Ticker").addComponent<Ticker>();
        if (!first) first = &t;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i) engine.step(0.02f);

    const std::uint64_t allocsBefore = bench::allocationCount();
    for (auto _ : state) engine.step(0.02f);
    const std::uint64_t allocs = bench::allocationCount() - allocsBefore;

    // Guards against measuring a frame that skipped the updates.
    if (first->ticks != WARM_UP_FRAMES + static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("the updates did not run once per frame");
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTrivialUpdates)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
