#pragma once
// Owned SDL surfaces and the few operations on pixels the engine needs.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace eng {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A blank 32-bit surface with alpha, of the given size.
SurfacePtr makeSurface(int width, int height);

// The colour of one pixel (x from the left, y from the top).
Color pixelAt(SDL_Surface& surface, int x, int y);

// Writes the surface as a PNG; false with `error` filled on failure.
bool savePng(SDL_Surface& surface, const std::filesystem::path& file, std::string& error);

inline SDL_Color toSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace eng
