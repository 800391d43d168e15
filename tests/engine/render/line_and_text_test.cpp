// Line renderers and world text.

#include <SDL_ttf.h>

#include "engine/render/line_renderer.h"
#include "engine/render/world_text.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace tavro_test;

class LineAndText : public RenderFixture {
protected:
    // Without a camera the frame is black; this one's white background is what the WHITE checks
    // expect.
    void SetUp() override { addCamera(); }
};

TEST_F(LineAndText, LineFollowsItsPointsWithItsWidthAndColours) {
    eng::Object& o = engine.createObject("Line");
    auto& line = o.addComponent<eng::LineRenderer>();
    line.setPositions({{-8, 0, 0}, {0, 0, 0}, {0, 4, 0}});
    // Half the width lies on each side, so the level leg covers rows 45 to 55: row 54 is red and
    // row 57 is not.
    line.setWidth(1);  // 10 pixels
    line.setStartColor(RED);
    line.setEndColor(RED);
    frame();
    EXPECT_PIXEL(40, 50, RED);
    EXPECT_PIXEL(40, 54, RED);
    EXPECT_PIXEL(40, 57, WHITE);
    // This leg climbs from row 50 to row 10 around column 100, covering columns 95 to 105, so
    // column 110 stays white.
    EXPECT_PIXEL(100, 20, RED);  // the upward leg
    EXPECT_PIXEL(110, 20, WHITE);

    // Local points follow the object; the colour goes from start to end.
    line.setUseWorldSpace(false);
    line.setPositions({{-2, 0, 0}, {2, 0, 0}});
    line.setStartColor(RED);
    line.setEndColor(BLUE);
    // Three units up is row 50 - 3 * 10 = 20. Column 100 is halfway along the line, so it shows
    // equal parts of red and blue.
    o.transform().setPosition({0, 3, 0});
    frame();
    EXPECT_PIXEL(100, 20, (eng::Color{0.5f, 0, 0.5f, 1}));
    EXPECT_PIXEL(100, 50, WHITE);
}

TEST_F(LineAndText, DefaultFontHasEveryRomanianLetter) {
    eng::Font* font = eng::Font::standard();
    ASSERT_NE(font, nullptr);
    // The small letters come first, then the capitals. S and T are the comma-below forms, which
    // have other code points than the cedilla ones.
    for (Uint32 letter :
         {0x103u, 0xE2u, 0xEEu, 0x219u, 0x21Bu, 0x102u, 0xC2u, 0xCEu, 0x218u, 0x21Au})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font->atSize(20), letter)) << std::hex << letter;
}

TEST_F(LineAndText, WorldTextIsDrawnByItsAnchorAndColour) {
    eng::Object& o = engine.createObject("Label");
    auto& text = o.addComponent<eng::WorldText>();
    text.setText("ȘȚĂÎÂ");
    text.setFontSize(3);  // 30-pixel lines
    text.setColor(BLUE);
    text.setAnchor(eng::TextAnchor::MiddleLeft);
    frame();
    // Counts nearly pure blue pixels in columns x0 to x1 - 1, in the 40 rows around the text's
    // middle. Glyph edges blended with white have too much red to count.
    auto bluePixelsIn = [&](int x0, int x1) {
        eng::SurfacePtr shot = render.capture();
        int n = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = x0; x < x1; ++x) {
                const eng::Color c = eng::pixelAt(*shot, x, y);
                n += (c.b > 0.9f && c.r < 0.3f) ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(bluePixelsIn(100, 200), 100);  // the text starts at the object
    // Stopping at column 98 leaves two columns by the anchor, at 100, for glyph edges.
    EXPECT_EQ(bluePixelsIn(0, 98), 0);

    text.setAnchor(eng::TextAnchor::MiddleRight);
    frame();
    EXPECT_EQ(bluePixelsIn(102, 200), 0);
    EXPECT_GT(bluePixelsIn(0, 100), 100);
}

}  // namespace
