/*
 * Draws a RawTexture through the painter's texture cache, and draws nothing when no texture is set
 * or the cache returns none.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/image.h"

namespace eng::ui {

ENG_COMPONENT(RawImage);

void RawImage::drawGraphic(const UiPainter& painter, const Rect& screen) {
    RawTexture* t = texture_.get();
    if (!t) return;
    const TextureCache::Entry* tex = painter.textures->get(
        *t, t->version(), [t] { return t->view(); }, TextureTraits{t->opaque(), true});
    if (tex) drawTextureIn(painter, *tex, screen, shownColor());
}

}  // namespace eng::ui
