// The bare SDL program the engine's sprite drawing is measured against: SDL's software
// renderer on a 1280 x 720 surface copies the same 2,000 alpha-blended 64-pixel pictures
// to the same places, in the engine's order (layer, then order), each frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/sprite_field.h"

namespace {

// One frame; a function of its own so that profilers can count it alone.
[[gnu::noinline]] void drawFrame(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures,
                                 const std::vector<bench::Placed>& placed) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const bench::Placed& p : placed) {
        const SDL_Rect dst{p.x, p.y, bench::SPRITE_PX, bench::SPRITE_PX};
        SDL_RenderCopy(renderer, textures[static_cast<std::size_t>(p.picture)], nullptr, &dst);
    }
    SDL_RenderFlush(renderer);
}

void BM_BareSdlDraws2000Sprites(benchmark::State& state) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, bench::SCREEN_W, bench::SCREEN_H, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < bench::PICTURES; ++i) {
        SDL_Surface* s = bench::makePicture(i);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
        SDL_FreeSurface(s);
    }
    auto placed = bench::placements(static_cast<int>(state.range(0)));
    std::stable_sort(placed.begin(), placed.end(),
                     [](const bench::Placed& a, const bench::Placed& b) {
                         return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
                     });
    for (auto _ : state) drawFrame(renderer, textures, placed);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_BareSdlDraws2000Sprites)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
