#pragma once
// Draws a sprite centred on its object, tinted by a colour (with alpha), optionally
// mirrored. An SVG sprite is rasterised at the size it is first shown and again when it is
// shown more than a quarter larger than its last rasterisation.

#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace eng {

class SpriteRenderer : public Renderer {
public:
    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool on) { flipY_ = on; }

    void draw(const DrawContext& ctx) override;

    // The sprite's texture for showing it `shownHeight` pixels tall.
    static const TextureCache::Entry* textureFor(Sprite& sprite, float shownHeight,
                                                 TextureCache& cache);

    static void describe(Describe<SpriteRenderer>& d) {
        d.base<Renderer>()
            .field("sprite", &SpriteRenderer::sprite_)
            .field("color", &SpriteRenderer::color_)
            .field("flipX", &SpriteRenderer::flipX_)
            .field("flipY", &SpriteRenderer::flipY_);
    }

private:
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eng
