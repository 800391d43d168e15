#pragma once
// The picture both sprite benchmarks draw: 2,000 sprites of 64 x 64 pixels with soft alpha
// edges, from 10 distinct pictures, spread over a 1280 x 720 screen on 4 sorting layers.
// Only SDL: the bare SDL program shares it.

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

constexpr int SCREEN_W = 1280;
constexpr int SCREEN_H = 720;
constexpr int SPRITE_PX = 64;
constexpr int PICTURES = 10;
constexpr int LAYERS = 4;

struct Placed {
    int picture;
    int x, y;  // top-left corner, pixels from the top-left of the screen
    int layer;
    int order;
};

// A disc of the picture's own colour, its edge fading out.
inline SDL_Surface* makePicture(int index) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, SPRITE_PX, SPRITE_PX, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint8 r = static_cast<Uint8>(60 + 19 * index), g = static_cast<Uint8>(200 - 15 * index),
                b = static_cast<Uint8>(90 + 16 * (index % 5));
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < SPRITE_PX; ++y)
        for (int x = 0; x < SPRITE_PX; ++x) {
            const float d = std::hypot(x + 0.5f - SPRITE_PX / 2.0f, y + 0.5f - SPRITE_PX / 2.0f);
            const float a = std::fmin(1.0f, std::fmax(0.0f, (SPRITE_PX / 2.0f - d) / 4.0f));
            px[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, r, g, b, static_cast<Uint8>(a * 255));
        }
    return s;
}

// The same places on every run: a fixed linear congruential sequence.
inline std::vector<Placed> placements(int count) {
    std::uint32_t state = 12345;
    auto next = [&state](std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % bound);
    };
    std::vector<Placed> out;
    for (int i = 0; i < count; ++i) {
        Placed p;
        p.picture = i % PICTURES;
        p.x = next(SCREEN_W - SPRITE_PX);
        p.y = next(SCREEN_H - SPRITE_PX);
        p.layer = next(LAYERS);
        p.order = next(8);
        out.push_back(p);
    }
    return out;
}

}  // namespace bench
