#pragma once
// A picture loaded by path: a hand-written SVG or a PNG. One file is one sprite asset and
// one texture. An SVG is kept as its source and rasterised at the size it is shown (see
// SpriteRenderer); a PNG is kept as its pixels. A sprite is PIXELS_PER_UNIT pixels of its
// natural size per world unit, centred on its middle.

#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/surface.h"

namespace eng {

class Sprite : public Asset {
public:
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    static std::unique_ptr<Sprite> loadFromFile(const std::string& fullPath, std::string& error);
    // A sprite of pixels made in code (a solid cover, a generated picture).
    static std::unique_ptr<Sprite> fromPixels(SurfacePtr pixels);

    bool isVector() const { return !svg_.empty(); }
    // The natural size in pixels: the SVG's own width and height, or the PNG's.
    int naturalWidth() const { return width_; }
    int naturalHeight() const { return height_; }
    // The size in world units.
    Vec2 size() const {
        return {static_cast<float>(width_) / PIXELS_PER_UNIT,
                static_cast<float>(height_) / PIXELS_PER_UNIT};
    }

    // The pixels to show the sprite `pixelHeight` tall: an SVG rasterised at that height
    // (keeping its proportions), a PNG as it is.
    SurfacePtr pixels(int pixelHeight) const;

private:
    std::string svg_;
    SurfacePtr bitmap_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace eng
