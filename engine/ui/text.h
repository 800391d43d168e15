#pragma once
// Text in the element's rectangle: a font (Andika by default), a size in canvas units, a
// colour and an alignment; lines wrap at the rectangle's width unless `wrap` is off. With
// `bestFit`, the size used is the largest from `minSize` to `maxSize` at which the text
// fits the rectangle, and fontSizeUsed() reports it.

#include <string>

#include "engine/core/ref.h"
#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on) { bestFit_ = on; }
    int minSize() const { return minSize_; }
    void setMinSize(int size) { minSize_ = size; }
    int maxSize() const { return maxSize_; }
    void setMaxSize(int size) { maxSize_ = size; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    Font* font() const { return font_.get(); }
    void setFont(Font* f) { font_ = f; }

    // The size the text is drawn at, in canvas units: `fontSize`, or the best fit.
    int fontSizeUsed() const;

    void drawGraphic(const UiPainter& painter, const Rect& screen) override;

    static void describe(Describe<Text>& d) {
        d.base<Graphic>()
            .field("text", &Text::text_)
            .field("font", &Text::font_)
            .field("fontSize", &Text::fontSize_)
            .field("alignment", &Text::alignment_)
            .field("bestFit", &Text::bestFit_)
            .field("minSize", &Text::minSize_)
            .field("maxSize", &Text::maxSize_)
            .field("wrap", &Text::wrap_);
    }

private:
    Font* shownFont() const;

    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    bool wrap_ = true;

    // The last best fit and what it was computed for.
    struct Fit {
        std::string text;
        const Font* font = nullptr;
        Vec2 box;
        int minSize = 0, maxSize = 0;
        bool wrap = false;
        int size = 0;
    };
    mutable Fit fit_;
    // What the texture shows, so it is drawn again only when that changes.
    struct Drawn {
        std::string text;
        const Font* font = nullptr;
        int pixels = 0, wrapWidth = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
    };
    Drawn drawn_;
    std::uint64_t drawnVersion_ = 0;
};

}  // namespace eng::ui
