#include "engine/render/raw_texture.h"

#include <algorithm>

namespace eng {

RawTexture::RawTexture(int width, int height) {
    resize(width, height);
}

void RawTexture::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    ++version_;
}

void RawTexture::write(const std::uint32_t* argb) {
    std::copy(argb, argb + pixels_.size(), pixels_.begin());
    ++version_;
}

SurfacePtr RawTexture::view() const {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels_.data()),
                                                         width_, height_, 32, width_ * 4,
                                                         SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace eng
