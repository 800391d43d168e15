#pragma once
// Text shown in the world: a string in a font (Andika by default), `fontSize` world
// units per line, a colour, and an anchor that says which point of the text block sits
// on the object's position. Lines break at "\n". The text is drawn at the pixel size it
// is shown at, so it stays sharp when the camera or the object's scale changes.

#include <string>

#include "engine/core/ref.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace eng {

class WorldText : public Renderer {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor a);
    Font* font() const { return font_.get(); }
    void setFont(Font* f);

    void draw(const DrawContext& ctx) override;

    static void describe(Describe<WorldText>& d) {
        d.base<Renderer>()
            .field("text", &WorldText::text_)
            .field("font", &WorldText::font_)
            .field("fontSize", &WorldText::fontSize_)
            .field("color", &WorldText::color_)
            .field("anchor", &WorldText::anchor_);
    }

private:
    std::string text_;
    Ref<Font> font_;
    float fontSize_ = 0.5f;
    Color color_ = Color::white();
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    std::uint64_t contentVersion_ = 1;
};

}  // namespace eng
