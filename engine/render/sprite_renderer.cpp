/*
 * Turns a sprite into a textured quad in screen pixels. draw() puts three corners of the sprite
 * through the object's transform and the context, and the quad's height on screen tells
 * textureFor() how finely to rasterise an SVG. Textures live in the shared cache, one per sprite.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/platform/quality.h"
#include "engine/render/draw_context.h"
#include "engine/render/quad.h"

namespace eng {

ENG_COMPONENT(SpriteRenderer);

namespace {
// An SVG rasterised 100 pixels high serves up to 125; wanting 126 rasterises it again. Shrinking
// never does.
constexpr float REGROW_FACTOR = 1.25f;
constexpr int MAX_RASTER = 4096;

float distance(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}
}  // namespace

const TextureCache::Entry* SpriteRenderer::textureFor(Sprite& sprite, float shownHeight,
                                                      TextureCache& cache) {
    const TextureCache::Entry* e = cache.find(sprite);
    if (!sprite.isVector()) {
        if (e) return e;
        SurfacePtr pixels = sprite.pixels(0);
        return pixels ? cache.put(sprite, 1, *pixels) : nullptr;
    }
    const float height = shownHeight * platform::spriteResolution();
    // The small subtraction absorbs rounding noise: 100.005 gives 100, not 101.
    const int wanted = std::clamp(static_cast<int>(std::ceil(height - 0.01f)), 1, MAX_RASTER);
    if (e && static_cast<float>(wanted) <= static_cast<float>(e->height) * REGROW_FACTOR) return e;
    SurfacePtr pixels = sprite.pixels(wanted);
    // When rasterising fails, the older texture, if there is one, is shown stretched.
    return pixels ? cache.put(sprite, static_cast<std::uint64_t>(wanted), *pixels) : e;
}

void SpriteRenderer::draw(const DrawContext& ctx) {
    Sprite* s = sprite_.get();
    if (!s || color_.a <= 0) return;
    const Transform& t = transform();
    const Vec2 half = s->size() / 2;
    // A negated half extent swaps opposite corners, which mirrors the picture about its centre.
    const float fx = flipX_ ? -half.x : half.x;
    const float fy = flipY_ ? -half.y : half.y;
    const Quad q{ctx.toPixels(t.transformPoint({-fx, fy, 0})),
                 ctx.toPixels(t.transformPoint({fx, fy, 0})),
                 ctx.toPixels(t.transformPoint({-fx, -fy, 0}))};
    // Measured along the quad's left edge, so scale counts and rotation does not distort it.
    const TextureCache::Entry* tex =
        textureFor(*s, distance(q.topLeft, q.bottomLeft), *ctx.textures);
    if (tex) drawQuad(*ctx.draw, *tex, q, color_);
}

}  // namespace eng
