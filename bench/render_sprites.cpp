// Drawing 2,000 sprites a frame with the headless software renderer at 1280 x 720: ten
// pictures, four sorting layers. Compare with bench_render_sprites_bare, which draws the
// same pictures at the same places with SDL alone; the ratio of the two is the figure.

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/alloc_count.h"
#include "bench/sprite_field.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Writes generated pictures to a temporary folder as PNG files, loads them back through the
// engine's assets and makes one sprite object for each entry of bench::placements. One frame is
// drawn and presented untimed, then the loop times drawFrame and present together. The counters
// give allocations per frame and the sizes of the draw list and the texture store.
const std::vector<std::string> LAYER_NAMES{"Background", "Default", "Characters", "Foreground"};

void BM_EngineDraws2000Sprites(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    const auto dir = std::filesystem::temp_directory_path() / "tavro_bench_sprites";
    std::filesystem::create_directories(dir);
    for (int i = 0; i < bench::PICTURES; ++i) {
        SDL_Surface* s = bench::makePicture(i);
        // The file name is the picture's index, the name the sprites load by below, relative to
        // the engine's contentRoot.
        IMG_SavePNG(s, (dir / (std::to_string(i) + ".png")).string().c_str());
        SDL_FreeSurface(s);
    }
    eng::Engine engine({.contentRoot = dir, .randomSeed = 1});
    auto& render = engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(bench::SCREEN_W, bench::SCREEN_H),
        eng::RenderSettings{LAYER_NAMES}));
    // 100 pixels per unit, so a 64-pixel picture is shown at its own size.
    eng::Object& cam = engine.createObject("Main Camera");
    cam.transform().setPosition({0, 0, -10});
    // The orthographic size is half the view's height in units: 720 / 200 = 3.6, so 7.2 units
    // cover 720 pixels at 100 pixels per unit.
    cam.addComponent<eng::Camera>().setOrthographicSize(bench::SCREEN_H / 200.0f);

    const auto placed = bench::placements(static_cast<int>(state.range(0)));
    for (const bench::Placed& p : placed) {
        eng::Object& o = engine.createObject("Sprite");
        // Placements count pixels from the screen's top left corner, while the world's origin is
        // at the screen's centre. With 64-pixel sprites on a 1280-pixel width, p.x = 0 gives (0 +
        // 32 - 640) / 100 = -6.08.
        const float cx =
            static_cast<float>(p.x + bench::SPRITE_PX / 2 - bench::SCREEN_W / 2) / 100.0f;
        // The subtraction is turned round because world y grows upwards: p.y = 0 gives (360 - 32)
        // / 100 = 3.28, near the top.
        const float cy =
            static_cast<float>(bench::SCREEN_H / 2 - (p.y + bench::SPRITE_PX / 2)) / 100.0f;
        o.transform().setPosition({cx, cy, 0});
        auto& r = o.addComponent<eng::SpriteRenderer>();
        r.setSprite(engine.assets().load<eng::Sprite>(std::to_string(p.picture) + ".png").get());
        // p.layer indexes LAYER_NAMES directly, so it must stay within 0 to 3.
        r.setSortingLayerName(LAYER_NAMES[static_cast<std::size_t>(p.layer)]);
        r.setSortingOrder(p.order);
    }
    // This frame takes the first-use work out of the timing and, being drawn before allocsBefore
    // is read, out of the allocation count too.
    render.drawFrame();
    render.target().present();

    const std::uint64_t allocsBefore = bench::allocationCount();
    for (auto _ : state) {
        render.drawFrame();
        render.target().present();
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount() - allocsBefore) /
                                     static_cast<double>(state.iterations());
    state.counters["sprites"] = static_cast<double>(render.drawList().size());
    state.counters["textures"] = static_cast<double>(render.textures().size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EngineDraws2000Sprites)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
