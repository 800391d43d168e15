/*
 * Loads pictures and hands out their pixels as ARGB surfaces. A sprite holds either SVG source or
 * a bitmap, and isVector tells them apart by whether the source is empty. Loading settles the
 * natural size, and pixels later uses it to keep an SVG's proportions at the height asked for.
 */
#include "engine/render/sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include <fstream>
#include <sstream>

#include "engine/render/svg_size.h"

namespace eng {
namespace {

// Compares from the back and lowercases only `s`, so `tail` must be given in lower case: "A.SVG"
// ends with ".svg".
bool endsWith(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), s.rbegin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

// Takes ownership of the surface: it is returned as it is when already ARGB, or freed once
// converted. Null passes through, so a failed load can be handed straight in.
SurfacePtr toArgb(SDL_Surface* loaded) {
    if (!loaded) return nullptr;
    SurfacePtr owned(loaded);
    if (owned->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
    return SurfacePtr(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace

std::unique_ptr<Sprite> Sprite::fromPixels(SurfacePtr pixels) {
    auto sprite = std::make_unique<Sprite>();
    sprite->bitmap_ = toArgb(pixels.release());
    if (!sprite->bitmap_) return nullptr;
    sprite->width_ = sprite->bitmap_->w;
    sprite->height_ = sprite->bitmap_->h;
    return sprite;
}

std::unique_ptr<Sprite> Sprite::loadFromFile(const std::string& fullPath, std::string& error) {
    auto sprite = std::make_unique<Sprite>();
    if (endsWith(fullPath, ".svg")) {
        std::ifstream in(fullPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            error = "cannot read " + fullPath;
            return nullptr;
        }
        sprite->svg_ = text.str();
        // A declared size spares rasterising the picture at load; its drawing is then first parsed
        // in pixels().
        if (const std::optional<SvgSize> size = declaredSvgSize(sprite->svg_)) {
            sprite->width_ = size->width;
            sprite->height_ = size->height;
            return sprite;
        }
        // Without a declared size the picture is rasterised once just to measure it. The stream
        // reads svg_ in place, so the string must stay unchanged until it is closed.
        SDL_RWops* rw =
            SDL_RWFromConstMem(sprite->svg_.data(), static_cast<int>(sprite->svg_.size()));
        SurfacePtr natural(rw ? IMG_LoadSVG_RW(rw) : nullptr);
        if (rw) SDL_RWclose(rw);
        if (!natural || natural->w <= 0 || natural->h <= 0) {
            error = "not a readable SVG picture: " + fullPath;
            return nullptr;
        }
        sprite->width_ = natural->w;
        sprite->height_ = natural->h;
        return sprite;
    }
    sprite->bitmap_ = toArgb(IMG_Load(fullPath.c_str()));
    if (!sprite->bitmap_) {
        error = std::string("cannot read the picture: ") + IMG_GetError();
        return nullptr;
    }
    sprite->width_ = sprite->bitmap_->w;
    sprite->height_ = sprite->bitmap_->h;
    return sprite;
}

SurfacePtr Sprite::pixels(int pixelHeight) const {
    // A copy, so the caller may change or free it without touching the sprite.
    if (!isVector()) return SurfacePtr(SDL_DuplicateSurface(bitmap_.get()));
    const int h = std::max(1, pixelHeight);
    // A 200 by 100 picture asked for at height 50 comes out 100 wide; a very narrow one still gets
    // one pixel.
    const int w =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(width_) * h / height_)));
    SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
    SurfacePtr out = rw ? toArgb(IMG_LoadSizedSVG_RW(rw, w, h)) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!out || (out->w <= w && out->h <= h)) return out;
    // The rasteriser rounds its size up when the scale is not exact; the picture itself
    // ends at the size asked for.
    SurfacePtr exact = makeSurface(w, h);
    if (!exact) return out;
    // With blending off, the blit copies colour and alpha unchanged; the surplus on the right and
    // at the bottom is cut away.
    SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(out.get(), nullptr, exact.get(), nullptr);
    return exact;
}

}  // namespace eng
