// BackgroundRepeater, RendererLayer, LineRendererLayer and ActualFontSize.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/visual/ActualFontSize.h"
#include "src/visual/BackgroundRepeater.h"
#include "src/visual/LineRendererLayer.h"
#include "src/visual/RendererLayer.h"

namespace {

// gtest builds a new fixture object for each test, so no objects or elapsed time carry over from
// one test's engine to the next.
class VisualUtilities : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 1}};
};

TEST_F(VisualUtilities, BackgroundScrollsLeftAndJumpsBackEveryTile) {
    eng::Object& bg = engine.createObject("Background");
    // Starting away from the origin shows that the scroll and the wrap are measured from where the
    // object was placed, not from zero.
    bg.transform().setPosition({1, 2, 0});
    auto& r = bg.addComponent<TavroUtils::Visual::BackgroundRepeater>();
    r.scrollSpeed = 2;
    r.tileSizeZ = 3;
    // `frames` counts on from the previous step and `x` is the position reached by then: 10 frames
    // move 1 unit to x = 0, 10 more reach -1, the next 10 complete the 3-unit tile and land back
    // on 1, and 5 more give 0.5.
    struct Step {
        int frames;
        float x;
    };
    // 0.05 s frames: 2 units a second, wrapping every 3 units.
    for (const Step& s :
         {Step{10, 1 - 1.0f}, Step{10, 1 - 2.0f}, Step{10, 1 - 0.0f}, Step{5, 1 - 0.5f}}) {
        for (int i = 0; i < s.frames; ++i) engine.step(0.05f);
        EXPECT_NEAR(bg.transform().position().x, s.x, 1e-3f) << "at " << engine.time().time;
        EXPECT_FLOAT_EQ(bg.transform().position().y, 2);
    }
}

TEST_F(VisualUtilities, LayerKeepersMoveTheirRenderer) {
    eng::Object& sprite = engine.createObject("Sprite");
    auto& sr = sprite.addComponent<eng::SpriteRenderer>();
    auto& keep = sprite.addComponent<TavroUtils::Visual::RendererLayer>();
    engine.step(0.02f);
    EXPECT_EQ(sr.sortingLayerName(), "Default");  // no layer named: left alone
    // Set after the component has already run a frame, so the name has to be picked up on a later
    // frame and not just once at the start.
    keep.sortingLayer = "Foreground";
    engine.step(0.02f);
    EXPECT_EQ(sr.sortingLayerName(), "Foreground");

    eng::Object& line = engine.createObject("Line");
    auto& lr = line.addComponent<eng::LineRenderer>();
    line.addComponent<TavroUtils::Visual::LineRendererLayer>().sortingLayer = "Background";
    engine.step(0.02f);
    EXPECT_EQ(lr.sortingLayerName(), "Background");
    lr.setSortingLayerName("Default");  // changed elsewhere: put back next frame
    engine.step(0.02f);
    EXPECT_EQ(lr.sortingLayerName(), "Background");
}

TEST_F(VisualUtilities, ActualFontSizeReportsTheBestFit) {
    eng::Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<eng::ui::RectTransform>();
    canvas.addComponent<eng::ui::Canvas>();
    eng::Object& label = engine.createObject("Label", &canvas);
    label.addComponent<eng::ui::RectTransform>().setSizeDelta({200, 40});
    auto& text = label.addComponent<eng::ui::Text>();
    text.setText("Înmulțirea");
    text.setFontSize(30);
    auto& size = label.addComponent<TavroUtils::Visual::ActualFontSize>();
    engine.step(0.02f);
    // Without best fit the size reported is the one set on the text.
    EXPECT_FLOAT_EQ(size.FontSize, 30);
    text.setBestFit(true);
    text.setMinSize(5);
    text.setMaxSize(100);
    engine.step(0.02f);
    EXPECT_FLOAT_EQ(size.FontSize, static_cast<float>(text.fontSizeUsed()));
    EXPECT_GT(size.FontSize, 5);
    // 40 is the height of the label's rectangle, far below the maximum of 100, so the rectangle
    // and not the maximum must have limited the size.
    EXPECT_LT(size.FontSize, 40);
}

}  // namespace
