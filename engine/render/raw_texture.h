#pragma once
// Pixels written by code (the video player's frames): a size and a buffer of 32-bit ARGB
// pixels. Every write bumps the version, and the renderer uploads the new pixels the next
// time the texture is shown. Owned by the code that writes it; UI raw images hold a
// checked handle.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/surface.h"

namespace eng {

class RawTexture : public Tracked {
public:
    RawTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t version() const { return version_; }

    // Replaces every pixel; `argb` holds width × height values, row by row from the top.
    void write(const std::uint32_t* argb);
    // Changes the size; the pixels become transparent.
    void resize(int width, int height);

    // Whether every written pixel is fully opaque (video frames): such pixels are copied to
    // the screen without blending, which the software renderer does far faster.
    bool opaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

    // A surface showing the current pixels (shares them; valid until the next write).
    SurfacePtr view() const;

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
    bool opaque_ = false;
};

}  // namespace eng
