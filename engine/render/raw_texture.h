#pragma once
// Pixels written by code (the video player's frames): a size and a buffer of 32-bit ARGB
// pixels. Every write bumps the version, and the renderer uploads the new pixels the next
// time the texture is shown. Owned by the code that writes it; UI raw images hold a
// checked handle.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/render/surface.h"

namespace eng {

class RawTexture : public Tracked {
public:
    // Rows and the buffer start on 64-byte boundaries, which the decoder's fast paths want.
    static constexpr std::size_t ROW_ALIGNMENT = 64;

    RawTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t version() const { return version_; }

    // Replaces every pixel; `argb` holds width × height values, row by row from the top.
    void write(const std::uint32_t* argb);
    // Changes the size; the pixels become transparent.
    void resize(int width, int height);

    // For code that fills the pixels in place (the decoder): the top row, rows `pitch()`
    // bytes apart. Call written() once they are filled.
    std::uint32_t* pixels() { return pixels_.get(); }
    std::size_t pitch() const { return pitch_; }
    void written() { ++version_; }

    // Whether every pixel is fully opaque (video frames): the fourth byte of each pixel is
    // then ignored, and the pixels are copied to the screen without blending, which the
    // software renderer does far faster.
    bool opaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

    // A surface showing the current pixels (shares them; valid until the next resize).
    SurfacePtr view() const;

private:
    struct Free {
        void operator()(std::uint32_t* p) const;
    };

    int width_ = 0;
    int height_ = 0;
    std::size_t pitch_ = 0;
    std::unique_ptr<std::uint32_t, Free> pixels_;
    std::uint64_t version_ = 1;
    bool opaque_ = false;
};

}  // namespace eng
