// A sliding control: constant speed over the whole distance, from wherever it is, for UI
// elements (anchored position) and world objects alike.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "src/interface/Video/VideoControlElement.h"

namespace {

using TavroUtils::Interface::Video::VideoControlElement;

class VideoControlElementTest : public ::testing::Test {
protected:
    VideoControlElement& control(eng::Object& o) {
        auto& c = o.addComponent<VideoControlElement>();
        c.visiblePosition = {0, 0, 0};
        c.hiddenPosition = {0, -200, 0};  // 200 units below
        return c;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.05f);
    }
    eng::Engine engine;
};

TEST_F(VideoControlElementTest, AUiElementSlidesItsAnchoredPositionAtOneSpeed) {
    eng::Object& bar = engine.createObject("Bar");
    auto& rect = bar.addComponent<eng::ui::RectTransform>();
    VideoControlElement& c = control(bar);
    c.Hide(1.0f);  // 200 units a second
    EXPECT_FALSE(c.showing);
    steps(10);  // half a second
    EXPECT_NEAR(rect.anchoredPosition().y, -100, 1e-3);
    c.Show(1.0f);  // halfway back: half the time
    EXPECT_TRUE(c.showing);
    steps(10);
    EXPECT_NEAR(rect.anchoredPosition().y, 0, 1e-3);
    EXPECT_FLOAT_EQ(bar.transform().position().y, 0) << "the world position is not used";
}

TEST_F(VideoControlElementTest, AWorldObjectSlidesItsPosition) {
    eng::Object& button = engine.createObject("Button");
    VideoControlElement& c = control(button);
    c.Hide(2.0f);  // 100 units a second
    steps(10);
    EXPECT_NEAR(button.transform().position().y, -50, 1e-3);
    c.Hide(2.0f);  // again from where it is: the rest of the way at the same speed
    steps(10);
    EXPECT_NEAR(button.transform().position().y, -100, 1e-3);
}

TEST_F(VideoControlElementTest, PlacesThatCoincideMoveAtOnce) {
    eng::Object& button = engine.createObject("Button");
    VideoControlElement& c = control(button);
    c.hiddenPosition = c.visiblePosition;
    button.transform().setPosition({5, 5, 0});
    c.Show(1.0f);
    steps(2);
    EXPECT_NEAR(button.transform().position().x, 0, 1e-3);
}

}  // namespace
