// The labels that the menu screens draw on their marks (a lesson's box, a difficulty
// button) stay readable: every row that the label's line can use, from its highest ink
// down to the font's descent under the baseline (where the comma of ț and ș and the tails
// of g, j and p go), falls on the mark's face in a colour that stands out from the
// label's, never on its border. A label drawn beside its mark touches none of it. The
// mark and the label are laid out as they are drawn, at 100 pixels to the unit.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/surface.h"
#include "engine/render/text_layout.h"
#include "engine/render/world_text.h"

namespace {

constexpr float PPU = eng::Sprite::PIXELS_PER_UNIT;

float luminance(eng::Color c) {
    auto channel = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
float contrast(eng::Color a, eng::Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct Pixels {
    int onFace = 0, offMark = 0, onBorder = 0;
    std::string firstBorder;  // where the first low-contrast pixel is
};

// Counts the mark's pixels under the label's box: its line's width, and from the top of
// its ink down to the bottom of its line.
Pixels underLabel(eng::SpriteRenderer& mark, eng::WorldText& label) {
    Pixels counted;
    eng::Sprite& sprite = *mark.sprite();
    eng::SurfacePtr face = sprite.pixels(sprite.naturalHeight());
    const int pixels = static_cast<int>(std::lround(label.fontSize() * PPU));
    eng::Font* font = label.font() ? label.font() : eng::Font::standard();
    TTF_Font* ttf = font->atSize(pixels);
    if (!face || !ttf) {
        ADD_FAILURE() << "cannot draw " << mark.object().name();
        return counted;
    }
    const eng::TextBlock block = eng::layoutText(*ttf, label.text(), 0);
    eng::SurfacePtr ink = eng::drawText(*ttf, block, label.anchor());
    int inkTop = block.height;
    for (int y = 0; y < ink->h && inkTop == block.height; ++y)
        for (int x = 0; x < ink->w; ++x)
            if (eng::pixelAt(*ink, x, y).a > 0.1f) {
                inkTop = y;
                break;
            }
    // The block's corner in the mark's pixels, placed by the anchor as the text draws.
    const eng::Vec3 at = label.transform().localPosition();
    const float left = at.x * PPU - block.width * eng::horizontalPart(label.anchor()) / 2.0f;
    const float top = -at.y * PPU - block.height * eng::verticalPart(label.anchor()) / 2.0f;
    const float originX = left + face->w / 2.0f, originY = top + face->h / 2.0f;
    for (int y = inkTop; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x) {
            const eng::Color pixel =
                eng::pixelAt(*face, static_cast<int>(originX) + x, static_cast<int>(originY) + y);
            if (pixel.a < 0.5f) {
                ++counted.offMark;
            } else if (contrast(pixel, label.color()) < 2) {
                if (counted.onBorder++ == 0)
                    counted.firstBorder = "line row " + std::to_string(y) + " of " +
                                          std::to_string(block.height) + ", column " +
                                          std::to_string(x);
            } else {
                ++counted.onFace;
            }
        }
    return counted;
}

class LabelsOnMarksTest : public ::testing::TestWithParam<const char*> {
protected:
    LabelsOnMarksTest() {
        char pattern[] = "/tmp/tavro-labels-XXXXXX";
        data_ = mkdtemp(pattern);
        eng::platform::setPersistentDataPath(data_);
    }
    ~LabelsOnMarksTest() override { std::filesystem::remove_all(data_); }

    std::filesystem::path data_;
    eng::Engine engine{eng::EngineOptions{std::filesystem::path(TAVRO_SOURCE_DIR) / "content", 3}};
};

void collect(eng::Object& o, std::vector<eng::Object*>& out) {
    out.push_back(&o);
    for (eng::Object* child : o.children()) collect(*child, out);
}

TEST_P(LabelsOnMarksTest, ALabelOnAMarkHasRoomForItsDescentAboveTheBorder) {
    eng::LogCapture quiet;
    ASSERT_TRUE(engine.loadSceneNow(GetParam()));
    std::vector<eng::Object*> objects;
    for (eng::Object* root : engine.rootObjects())
        if (root) collect(*root, objects);
    int onMarks = 0;
    for (eng::Object* o : objects) {
        auto* mark = o->getComponent<eng::SpriteRenderer>();
        if (!mark || !mark->sprite()) continue;
        for (eng::Object* child : o->children()) {
            auto* label = child->getComponent<eng::WorldText>();
            if (!label || label->text().empty()) continue;
            SCOPED_TRACE(o->name() + "/" + child->name() + " \"" + label->text() + "\"");
            const Pixels under = underLabel(*mark, *label);
            EXPECT_EQ(under.onBorder, 0) << under.firstBorder;
            EXPECT_TRUE(under.onFace == 0 || under.offMark == 0)
                << "half on the mark: " << under.onFace << " pixels on it, " << under.offMark
                << " beside it";
            if (under.onFace > 0) ++onMarks;
        }
    }
    if (std::string(GetParam()) != "Interface") {
        EXPECT_GT(onMarks, 0) << "labels drawn on marks";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LabelsOnMarksTest,
                         ::testing::Values("Interface", "Interface_Capitol", "DifficultySelector"));

}  // namespace
