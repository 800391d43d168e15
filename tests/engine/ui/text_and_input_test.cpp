// UI text with best fit, and input fields.

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace tavro_test;
using eng::Vec2;

// The size tests check the engine's choice against a separate measurement in fits(), while the
// drawing tests read pixels back from a captured frame. Captures are 640 x 360, so canvas sizes
// and positions halve there.
class TextTest : public UiFixture {
protected:
    eng::ui::Text& text(const std::string& s, Vec2 box) {
        auto& t = element("Text", {640, 360}, box).object().addComponent<eng::ui::Text>();
        t.setText(s);
        return t;
    }
    // Whether `s` at `size` fits `box` when wrapped to its width.
    static bool fits(const std::string& s, int size, Vec2 box) {
        const eng::TextBlock b =
            eng::layoutText(*eng::Font::standard()->atSize(size), s, static_cast<int>(box.x));
        return b.width <= box.x && b.height <= box.y;
    }
};

// The download screen's status is "text\r\n42%": a carriage return ends a line as a line
// feed does, and is never drawn as a missing glyph.
TEST_F(TextTest, EveryLineEndingBreaksTheLineAndNoneIsDrawn) {
    TTF_Font& font = *eng::Font::standard()->atSize(24);
    for (const char* text : {"Se descarcă\n42%", "Se descarcă\r\n42%", "Se descarcă\r42%"}) {
        // A width of 1000 leaves ample room for these short lines, so the breaks can come only
        // from the line endings.
        const eng::TextBlock b = eng::layoutText(font, text, 1000);
        EXPECT_EQ(b.lines, (std::vector<std::string>{"Se descarcă", "42%"})) << text;
    }
    // Two CR LF pairs are two breaks and leave one empty line. Counting each character as its own
    // break would leave three.
    EXPECT_EQ(eng::layoutText(font, "a\r\n\r\nb", 1000).lines,
              (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(TextTest, BestFitIsTheLargestSizeThatFits) {
    const Vec2 box{300, 80};
    auto& t = text("Împărțirea și înmulțirea", box);
    t.setFontSize(33);
    EXPECT_EQ(t.fontSizeUsed(), 33);  // without best fit, the size set
    t.setBestFit(true);
    t.setMinSize(8);
    t.setMaxSize(70);
    // The strict bounds show that the size was found between the limits. Fitting at this size and
    // failing at the next one up then marks it as the largest that fits.
    const int used = t.fontSizeUsed();
    EXPECT_GT(used, 8);
    EXPECT_LT(used, 70);
    EXPECT_TRUE(fits(t.text(), used, box));
    EXPECT_FALSE(fits(t.text(), used + 1, box));

    // Only the text changes here, so a smaller answer shows that the size is worked out again and
    // not kept from the earlier call.
    t.setText(t.text() + " cu numere mari");  // longer text: smaller
    EXPECT_LT(t.fontSizeUsed(), used);
    t.setText("Da");
    t.setMaxSize(30);
    EXPECT_EQ(t.fontSizeUsed(), 30);  // capped at the maximum
    t.setText(std::string(400, 'M'));
    EXPECT_EQ(t.fontSizeUsed(), 8);  // nothing fits: the minimum
}

TEST_F(TextTest, TextIsDrawnInItsColourInsideItsBox) {
    auto& t = text("Ăă Șș Țț", {600, 200});
    t.setFontSize(120);
    t.setColor({0, 1, 0, 1});
    t.setAlignment(eng::TextAnchor::MiddleCenter);
    frame();
    eng::SurfacePtr shot = render.capture();
    // The 600 x 200 box is 300 x 100 pixels around (320, 180), which gives x from 170 to 470 and y
    // from 130 to 230. Pixels less than half green are skipped, so faint glyph edges count on
    // neither side.
    int green = 0, outside = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x) {
            const eng::Color c = eng::pixelAt(*shot, x, y);
            if (c.g < 0.5f) continue;
            const bool in = x >= 170 && x < 470 && y >= 130 && y < 230;  // the box on screen
            (in ? green : outside) += 1;
        }
    EXPECT_GT(green, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextTest, RawImageShowsPixelsWrittenByCode) {
    eng::RawTexture frameTexture(2, 1);
    // Each pixel is a word of alpha, red, green and blue from the highest byte down, so 0xFFFF0000
    // is opaque red.
    const std::uint32_t pixels[2] = {0xFFFF0000u, 0xFF0000FFu};  // red, blue
    frameTexture.write(pixels);
    auto& img = element("Video", {640, 360}, {400, 200}).object().addComponent<eng::ui::RawImage>();
    img.setTexture(&frameTexture);
    frame();
    // The image covers x from 220 to 420 on screen, and its two texels meet at 320. The samples at
    // 270 and 370 are the middles of the halves, far from any blending at the seam.
    EXPECT_EQ(eng::pixelAt(*render.capture(), 270, 180), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(eng::pixelAt(*render.capture(), 370, 180), (eng::Color{0, 0, 1, 1}));
    // The same texture is written again without another setTexture, so the image has to pick up
    // new contents by itself on the next frame.
    const std::uint32_t next[2] = {0xFF00FF00u, 0xFF00FF00u};
    frameTexture.write(next);
    frame();
    EXPECT_EQ(eng::pixelAt(*render.capture(), 270, 180), (eng::Color{0, 1, 0, 1}));
}

TEST_F(TextTest, AnOpaqueRawImageIsCopiedAsItIsAndStillFadesWithItsColour) {
    frame();
    // The background is read before the image exists, because the faded result below is worked out
    // from it.
    const eng::Color behind = eng::pixelAt(*render.capture(), 320, 180);
    eng::RawTexture frameTexture(1, 1);
    frameTexture.setOpaque(true);
    // The top byte is zero. Taken as alpha it would make the picture invisible, so full green
    // proves that it is ignored.
    const std::uint32_t green = 0x0000FF00u;  // an opaque texture's fourth byte is not alpha
    frameTexture.write(&green);
    auto& img = element("Video", {640, 360}, {100, 100}).object().addComponent<eng::ui::RawImage>();
    img.setTexture(&frameTexture);
    frame();
    EXPECT_EQ(eng::pixelAt(*render.capture(), 320, 180), (eng::Color{0, 1, 0, 1}));
    img.setColor({1, 1, 1, 0.5f});
    frame();
    const eng::Color half = eng::pixelAt(*render.capture(), 320, 180);
    // At half alpha the result is the mean of the picture and what lies behind: over black, green
    // comes to 0.5. Red is half the background's, as the picture adds none. The tolerance covers
    // rounding to 8-bit channels.
    EXPECT_NEAR(half.g, (1 + behind.g) / 2, 0.02f);
    EXPECT_NEAR(half.r, behind.r / 2, 0.02f);
}

// The field is driven by taps, typed text and keys, and each test compares three views of it: the
// stored text, the label on screen, and the texts collected in `ended`, one for each finished
// edit.
class InputFieldTest : public UiFixture {
protected:
    // Declared before the field, which sets them while it is made.
    eng::ui::Text* shown = nullptr;
    std::vector<std::string> ended;
    eng::ui::InputField& field = makeField();

    // The engine, in the base, ends the field after this fixture's members are gone.
    void TearDown() override { field.onEndEdit.clear(); }

    eng::ui::InputField& makeField() {
        auto& rt = element("Field", {640, 360}, {400, 80});
        rt.object().addComponent<eng::ui::Image>();
        auto& label = element("Text", {200, 40}, {380, 70}, &rt.object())
                          .object()
                          .addComponent<eng::ui::Text>();
        // The label lies over the field's own image, so it lets the pointer through and the press
        // lands on the field.
        label.setRaycastTarget(false);
        shown = &label;
        auto& f = rt.object().addComponent<eng::ui::InputField>();
        f.setTextComponent(&label);
        f.onEndEdit.add([this](const std::string& s) { ended.push_back(s); });
        return f;
    }
};

TEST_F(InputFieldTest, TypingNeedsAClickAndEndsOnReturn) {
    type("12");
    EXPECT_EQ(field.text(), "");  // not selected yet
    tap({640, 360});
    EXPECT_TRUE(field.isFocused());
    type("Știu ");
    type("34");
    EXPECT_EQ(field.text(), "Știu 34");
    // The bar is a caret added to the label only while editing. It is not part of text(), so the
    // backspace below removes the 4 and not the bar.
    EXPECT_EQ(shown->text(), "Știu 34|");
    key(SDLK_BACKSPACE);
    EXPECT_EQ(field.text(), "Știu 3");
    key(SDLK_RETURN);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Știu 3"}));
    EXPECT_EQ(shown->text(), "Știu 3");
    type("5");
    // With the editing over, a second Return must not report the same text again, which the count
    // of one checks.
    key(SDLK_RETURN);
    EXPECT_EQ(field.text(), "Știu 3");  // no longer editing
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, LeavingTheFieldEndsTheEditing) {
    tap({640, 360});
    type("7");
    tap({100, 100});  // somewhere else
    EXPECT_EQ(ended, (std::vector<std::string>{"7"}));
    // Coming back to the field keeps its text, so the 8 is added after the 7 and the second edit
    // ends with "78".
    tap({640, 360});
    type("8");
    // No frame runs before the check, so the edit has to end inside setActive itself.
    field.object().setActive(false);  // hidden while editing
    EXPECT_EQ(ended, (std::vector<std::string>{"7", "78"}));
}

TEST_F(InputFieldTest, DigitsOnlyAndCharacterLimit) {
    field.setContentType(eng::ui::InputField::ContentType::DigitsOnly);
    field.setCharacterLimit(3);
    tap({640, 360});
    type("1a-2");
    EXPECT_EQ(field.text(), "12");
    // With "12" present and a limit of 3, only the first typed digit fits. The input is cut at the
    // limit, not refused as a whole.
    type("345");
    EXPECT_EQ(field.text(), "123");
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);  // nothing left to take away
    EXPECT_EQ(field.text(), "");
    // Text set by code passes through the same digit filter as typed text.
    field.setText("x42y");
    EXPECT_EQ(field.text(), "42");
}

}  // namespace
