/*
 * Draws a string as one texture placed inside the element's rectangle. Each draw settles the font
 * and size, turns that size into screen pixels, and compares the result with what was drawn last;
 * a difference raises the version number handed to the texture cache along with the function that
 * draws the text. The best-fit search is remembered in the same manner.
 */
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
    const Vec2 box = rt->size();
    // Compared field by field: building a key would copy the text every frame.
    if (fit_.text != text_ || fit_.font != font || fit_.box != box || fit_.minSize != minSize_ ||
        fit_.maxSize != maxSize_ || fit_.wrap != wrap_) {
        fit_ = {text_,
                font,
                box,
                minSize_,
                maxSize_,
                wrap_,
                bestFitSize(*font, text_, wrap_, box.x, box.y, minSize_, maxSize_)};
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
    // A font size of 14 under a scale of 1.5 gives 21 pixels; the floor of 1 covers scales so
    // small that the product rounds to 0.
    const int pixels = std::max(1, static_cast<int>(std::lround(fontSizeUsed() * unitsToPixels)));
    TTF_Font* face = font->atSize(pixels);
    if (!face) return;
    const int wrapWidth = wrap_ ? static_cast<int>(screen.width) : 0;
    // The colour is not compared, because it is applied when the finished texture is painted.
    if (drawn_.text != text_ || drawn_.font != font || drawn_.pixels != pixels ||
        drawn_.wrapWidth != wrapWidth || drawn_.alignment != alignment_) {
        drawn_ = {text_, font, pixels, wrapWidth, alignment_};
        ++drawnVersion_;
    }
    const TextureCache::Entry* tex = painter.textures->get(*this, drawnVersion_, [&] {
        return drawText(*face, layoutText(*face, text_, drawn_.wrapWidth), alignment_);
    });
    if (!tex) return;
    const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
    const int hp = horizontalPart(alignment_), vp = verticalPart(alignment_);
    // A 40 wide texture in a 100 wide rectangle moves by 0, 30 or 60 for parts 0, 1 and 2. The
    // vertical part runs the other way: 2 leaves the text at screen.y.
    const float x = screen.x + (screen.width - w) * static_cast<float>(hp) / 2;
    const float y = screen.y + (screen.height - h) * static_cast<float>(2 - vp) / 2;
    drawTextureIn(painter, *tex, {std::round(x), std::round(y), w, h}, shownColor());
}

}  // namespace eng::ui
