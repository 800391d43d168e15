/*
 * Draws a UI element as a tinted sprite texture or, without a sprite, a filled rectangle, turning
 * bottom-left-origin screen rectangles into SDL's top-left ones just before drawing.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/render/quad.h"
#include "engine/render/sprite_renderer.h"

namespace eng::ui {

ENG_COMPONENT(Image);

Rect fitInside(Rect outer, float width, float height) {
    if (width <= 0 || height <= 0 || outer.width <= 0 || outer.height <= 0) return outer;
    // The smaller ratio keeps both sides inside: 200 by 100 in a 100 by 100 rectangle gives k =
    // 0.5, so 100 by 50, offset 25 in y.
    const float k = std::fmin(outer.width / width, outer.height / height);
    const float w = width * k, h = height * k;
    return {outer.x + (outer.width - w) / 2, outer.y + (outer.height - h) / 2, w, h};
}

void drawTextureIn(const UiPainter& painter, const TextureCache::Entry& texture, Rect screen,
                   Color tint) {
    const SDL_FRect r = painter.toSdl(screen);
    drawQuad(*painter.draw, texture, Quad{{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}}, tint);
}

void Image::drawGraphic(const UiPainter& painter, const Rect& screen) {
    const Color c = shownColor();
    Sprite* s = sprite_.get();
    if (!s) {
        fillRect(*painter.draw, painter.toSdl(screen), c);
        return;
    }
    const Rect at = preserveAspect_ ? fitInside(screen, s->size().x, s->size().y) : screen;
    // The texture is requested for the fitted height, and a null one draws nothing.
    if (const TextureCache::Entry* tex =
            SpriteRenderer::textureFor(*s, at.height, *painter.textures))
        drawTextureIn(painter, *tex, at, c);
}

}  // namespace eng::ui
