/*
 * Creates blank SDL surfaces, reads single pixels as float colours and writes surfaces out as PNG
 * through SDL_image.
 */
#include "engine/render/surface.h"

#include <SDL_image.h>

namespace eng {

SurfacePtr makeSurface(int width, int height) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

Color pixelAt(SDL_Surface& surface, int x, int y) {
    // Coordinates outside the surface give a clear colour instead of reading beyond its buffer.
    if (x < 0 || y < 0 || x >= surface.w || y >= surface.h) return Color::clear();
    SDL_LockSurface(&surface);
    // Rows lie pitch bytes apart, which can be more than width times pixel size because of
    // padding.
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
    SDL_UnlockSurface(&surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface.format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool savePng(SDL_Surface& surface, const std::filesystem::path& file, std::string& error) {
    if (IMG_SavePNG(&surface, file.string().c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace eng
