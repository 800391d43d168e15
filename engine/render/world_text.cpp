/*
 * Draws a string as one textured quad in the world. Setters that change what the texture holds
 * raise a content version, and draw() joins that with the on-screen pixel size into the version it
 * gives the texture cache. The font size needs no version of its own, as it acts through the pixel
 * size.
 */
#include "engine/render/world_text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/draw_context.h"
#include "engine/render/quad.h"

namespace eng {

ENG_COMPONENT(WorldText);

namespace {
constexpr int MAX_PIXEL_SIZE = 512;
}

void WorldText::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++contentVersion_;
}

void WorldText::setAnchor(TextAnchor a) {
    anchor_ = a;
    ++contentVersion_;
}

void WorldText::setFont(Font* f) {
    font_ = f;
    ++contentVersion_;
}

void WorldText::draw(const DrawContext& ctx) {
    if (text_.empty() || fontSize_ <= 0 || color_.a <= 0) return;
    Font* font = font_ ? font_.get() : Font::standard();
    if (!font) return;
    const Transform& t = transform();
    const float shown = fontSize_ * ctx.pixelsPerUnit * std::fabs(t.lossyScale().y);
    // Past 512 pixels the texture stops growing and the quad stretches it, since the quad's size
    // comes from fontSize_.
    const int pixels = std::clamp(static_cast<int>(std::lround(shown)), 1, MAX_PIXEL_SIZE);
    TTF_Font* face = font->atSize(pixels);
    if (!face) return;
    // The texture follows the text and the size it is drawn at.
    const std::uint64_t version =
        contentVersion_ * (MAX_PIXEL_SIZE + 1) + static_cast<std::uint64_t>(pixels);
    // Pixels stay below the factor 513, so content and size can't be confused: content 2 at 20
    // pixels gives 2 * 513 + 20 = 1046.
    const TextureCache::Entry* tex = ctx.textures->get(
        *this, version, [&] { return drawText(*face, layoutText(*face, text_, 0), anchor_); });
    if (!tex) return;
    // The block's size in the object's local units, placed by the anchor.
    const float unitsPerPixel = fontSize_ / static_cast<float>(pixels);
    // With fontSize_ 0.5 at 50 pixels, a pixel is 0.01 units, so a 200-pixel-wide texture spans 2
    // units.
    const float w = static_cast<float>(tex->width) * unitsPerPixel;
    const float h = static_cast<float>(tex->height) * unitsPerPixel;
    const float left = -w * static_cast<float>(horizontalPart(anchor_)) / 2;
    const float top = h * static_cast<float>(verticalPart(anchor_)) / 2;
    const Quad q{ctx.toPixels(t.transformPoint({left, top, 0})),
                 ctx.toPixels(t.transformPoint({left + w, top, 0})),
                 ctx.toPixels(t.transformPoint({left, top - h, 0}))};
    drawQuad(*ctx.draw, *tex, q, color_);
}

}  // namespace eng
