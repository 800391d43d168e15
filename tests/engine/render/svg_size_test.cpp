// An SVG picture's size read from its root element (the book's own pictures, read and
// drawn: book_pictures_test.cpp).

#include <gtest/gtest.h>

#include <optional>

#include "engine/render/svg_size.h"

namespace {

// Runs declaredSvgSize over a table of SVG texts and compares the size it reads, or the lack of
// one. A size comes back when the root is an svg element with both sides given as positive plain
// or px numbers and the whole text parses. One unusable side drops both: width 100% with height 50
// gives nullopt, not a height alone.
TEST(SvgSize, ReadsPlainPixelSizesAndLeavesTheRestToTheRasteriser) {
    struct Case {
        const char* svg;
        int width;  // 0: nothing read
        int height;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1125"/>)", 2000, 1125},
        {R"(<?xml version="1.0"?><svg width="64px" height="32px"><rect/></svg>)", 64, 32},
        {R"(<svg width="10.2" height="3.5"></svg>)", 11, 4},  // rounded up, as drawn
        {R"(<svg width="100%" height="50"/>)", 0, 0},
        {R"(<svg width="20mm" height="50"/>)", 0, 0},
        {R"(<svg width="20" viewBox="0 0 20 10"/>)", 0, 0},
        {R"(<svg width="0" height="10"/>)", 0, 0},
        {R"(<svg width="-4" height="10"/>)", 0, 0},
        {R"(<html width="20" height="10"/>)", 0, 0},
        {R"(<svg width="20" height="10"><rect></svg>)", 0, 0},  // damaged
        {R"(<svg width="20" height="10"><g>)", 0, 0},           // cut short
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<eng::SvgSize> size = eng::declaredSvgSize(c.svg);
        if (c.width == 0) {
            EXPECT_FALSE(size) << c.svg;
        } else {
            // Asserted because the optional is dereferenced below; a failure here ends the test,
            // so later cases do not run.
            ASSERT_TRUE(size) << c.svg;
            EXPECT_EQ(size->width, c.width) << c.svg;
            EXPECT_EQ(size->height, c.height) << c.svg;
        }
    }
}

}  // namespace
