/*
 * Allocates, clears and fills an aligned pixel buffer and wraps it as an SDL surface without
 * copying. Both resize and write raise the version once the pixels are in place.
 */
#include "engine/render/raw_texture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace eng {

// Memory from aligned_alloc goes back through free, not delete.
void RawTexture::Free::operator()(std::uint32_t* p) const {
    std::free(p);
}

RawTexture::RawTexture(int width, int height) {
    resize(width, height);
}

void RawTexture::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Rounds the row up to whole alignment steps: 100 pixels take 400 bytes, so the pitch is 448.
    // The total is then a multiple of the alignment too, as aligned_alloc asks.
    const std::size_t pitch =
        (static_cast<std::size_t>(width) * 4 + ROW_ALIGNMENT - 1) / ROW_ALIGNMENT * ROW_ALIGNMENT;
    const std::size_t bytes = pitch * static_cast<std::size_t>(height);
    // Allocated before anything changes, so a failure leaves the texture as it was.
    std::unique_ptr<std::uint32_t, Free> pixels(
        static_cast<std::uint32_t*>(std::aligned_alloc(ROW_ALIGNMENT, bytes)));
    if (!pixels) throw std::bad_alloc();
    std::memset(pixels.get(), 0, bytes);
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    ++version_;
}

void RawTexture::write(const std::uint32_t* argb) {
    // The source rows are packed and these may be padded, so the copy needs both pitches.
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_ARGB8888, argb, width_ * 4,
                      SDL_PIXELFORMAT_ARGB8888, pixels_.get(), static_cast<int>(pitch_));
    ++version_;
}

SurfacePtr RawTexture::view() const {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels_.get(), width_, height_, 32, static_cast<int>(pitch_),
        opaque_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace eng
