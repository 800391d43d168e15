#include "engine/ui/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

ENG_COMPONENT(Text);

Font* Text::shownFont() const {
    return font_ ? font_.get() : Font::standard();
}

int Text::fontSizeUsed() const {
    if (!bestFit_) return fontSize_;
    const RectTransform* rt = rectTransform();
    const Font* font = shownFont();
    if (!rt || !font) return minSize_;
    Fit want{text_, font, rt->size(), minSize_, maxSize_, wrap_, 0};
    if (!(want == fit_)) {
        want.size = bestFitSize(*font, text_, wrap_, want.box.x, want.box.y, minSize_, maxSize_);
        fit_ = std::move(want);
    }
    return fit_.size;
}

void Text::drawGraphic(const UiPainter& painter, const Rect& screen) {
    if (text_.empty()) return;
    Font* font = shownFont();
    const RectTransform* rt = rectTransform();
    if (!font || !rt) return;
    // Drawn at the pixel size it is shown at, so it stays sharp on any screen.
    const float unitsToPixels = std::fabs(rt->layout().space.scale.y);
    const int pixels = std::max(1, static_cast<int>(std::lround(fontSizeUsed() * unitsToPixels)));
    TTF_Font* face = font->atSize(pixels);
    if (!face) return;
    const Drawn want{text_, font, pixels, wrap_ ? static_cast<int>(screen.width) : 0, alignment_};
    if (!(want == drawn_)) {
        drawn_ = want;
        ++drawnVersion_;
    }
    const TextureCache::Entry* tex = painter.textures->get(*this, drawnVersion_, [&] {
        return drawText(*face, layoutText(*face, text_, drawn_.wrapWidth), alignment_);
    });
    if (!tex) return;
    const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
    const int hp = horizontalPart(alignment_), vp = verticalPart(alignment_);
    const float x = screen.x + (screen.width - w) * static_cast<float>(hp) / 2;
    const float y = screen.y + (screen.height - h) * static_cast<float>(2 - vp) / 2;
    drawTextureIn(painter, *tex, {std::round(x), std::round(y), w, h}, shownColor());
}

}  // namespace eng::ui
