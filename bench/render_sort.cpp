// The draw order's cost per frame with 5,000 renderers: when nothing changed (the common
// frame, which must cost next to nothing) and when one renderer's order changed.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Builds an engine whose render system draws into a 64 x 64 headless target, fills it with sprite
// renderers and asks for the ordered list once before any timing. Both benchmarks then time that
// same request: one leaves the renderers alone, the other changes a single sorting order before
// each call.
const std::vector<std::string> LAYER_NAMES{"Background", "Default", "Characters", "Foreground",
                                           "UI"};

struct World {
    eng::Engine engine{{.contentRoot = {}, .randomSeed = 1}};
    // Members are initialised in declaration order, so engine must stay above render, whose
    // initialiser uses it.
    eng::RenderSystem& render = engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(64, 64), eng::RenderSettings{LAYER_NAMES}));
    std::vector<eng::SpriteRenderer*> renderers;

    // 50 groups of 100 renderers, on mixed layers and orders.
    explicit World(int count) {
        eng::log::setPrintToStdout(false);
        eng::Object* group = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % 100 == 0) group = &engine.createObject("Group");
            auto& r = engine.createObject("R", group).addComponent<eng::SpriteRenderer>();
            r.setSortingLayerName(LAYER_NAMES[static_cast<std::size_t>(i % 5)]);
            // 5 and 13 share no factor, so layer and order run through all 65 pairs: i = 1 gives
            // layer 1, order 7; i = 2 gives layer 2, order 1.
            r.setSortingOrder((i * 7) % 13);
            renderers.push_back(&r);
        }
        render.drawList().ordered();
    }
};

void BM_DrawOrderUnchanged(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    // Read after the constructor's own request, so "sorts" counts just those made in the loop.
    const auto sorts = w.render.drawList().sortCount();
    for (auto _ : state) benchmark::DoNotOptimize(w.render.drawList().ordered().data());
    state.counters["sorts"] = static_cast<double>(w.render.drawList().sortCount() - sorts);
}
BENCHMARK(BM_DrawOrderUnchanged)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_DrawOrderAfterOneChange(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    int order = 0;
    for (auto _ : state) {
        // The value differs from the one before on each pass (1, 2, ... 12, 0, 1), so no iteration
        // sets an unchanged order. The index needs a World of at least 1,235 renderers.
        w.renderers[1234]->setSortingOrder(++order % 13);
        benchmark::DoNotOptimize(w.render.drawList().ordered().data());
    }
}
BENCHMARK(BM_DrawOrderAfterOneChange)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
