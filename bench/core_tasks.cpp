// Resuming many tasks that each wait for the next frame, all in one frame.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/alloc_count.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

// Frames run before measuring, so first-frame work (starts, lists growing) is over.
constexpr int WARM_UP_FRAMES = 10;

class Looper : public eng::Component {
public:
    std::int64_t resumes = 0;

    eng::Task everyFrame() {
        for (;;) {
            co_await eng::nextFrame();
            ++resumes;
        }
    }
};

// range(0) owners with range(1) tasks each: the same number of tasks spread over many
// components or packed on a few.
void BM_ResumeWaitingTasks(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    eng::Engine engine({.contentRoot = {}, .randomSeed = 1});
    const auto owners = state.range(0);
    const auto tasksEach = state.range(1);
    Looper* first = nullptr;
    for (std::int64_t i = 0; i < owners; ++i) {
        Looper& l = engine.createObject("Looper").addComponent<Looper>();
        for (std::int64_t t = 0; t < tasksEach; ++t) l.startTask(l.everyFrame());
        if (!first) first = &l;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i) engine.step(0.02f);

    const std::uint64_t allocsBefore = bench::allocationCount();
    for (auto _ : state) engine.step(0.02f);
    const std::uint64_t allocs = bench::allocationCount() - allocsBefore;

    const auto frames = WARM_UP_FRAMES + static_cast<std::int64_t>(state.iterations());
    if (engine.tasks().count() != static_cast<std::size_t>(owners * tasksEach) ||
        first->resumes != frames * tasksEach)
        state.SkipWithError("the tasks did not resume once per frame");
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * owners * tasksEach);
}
BENCHMARK(BM_ResumeWaitingTasks)
    ->ArgNames({"owners", "tasks_each"})
    ->Args({10'000, 1})
    ->Args({100, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
