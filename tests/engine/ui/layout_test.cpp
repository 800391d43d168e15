// Anchored rectangles and canvas scaling.

#include "engine/platform/screen.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace tavro_test;
using eng::Rect;
using eng::Vec2;

class Layout : public UiFixture {};

void expectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_F(Layout, AnchorsPivotPositionAndSize) {
    auto& panel = element("Panel", {640, 360}, {400, 200});  // canvas centre
    expectRect(panel.screenRect(), {220, 130, 200, 100});

    // Stretched to the panel's right half with a margin of 10 on each side.
    eng::Object& half = engine.createObject("Half", &panel.object());
    auto& rt = half.addComponent<eng::ui::RectTransform>();
    rt.setAnchorMin({0.5f, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({-20, -20});
    expectRect(rt.layout().rect, {650, 270, 180, 180});

    // A pivot at the top-right corner puts the anchored position there.
    eng::Object& corner = engine.createObject("Corner", &panel.object());
    auto& c = corner.addComponent<eng::ui::RectTransform>();
    c.setAnchorMin({1, 1});
    c.setAnchorMax({1, 1});
    c.setPivot({1, 1});
    c.setAnchoredPosition({-5, -5});
    c.setSizeDelta({50, 20});
    expectRect(c.layout().rect, {785, 435, 50, 20});
}

TEST_F(Layout, ScaleActsAboutThePivotOnChildrenToo) {
    auto& panel = element("Panel", {640, 360}, {400, 200});
    auto& inner =
        element("Inner", {100, 50}, {40, 20}, &panel.object());  // from the panel's corner
    panel.transform().setLocalScale({2, 0.5f, 1});
    expectRect(panel.screenRect(), {120, 155, 400, 50});
    // Inner sits 100 right and 50 up of the panel's corner: (540, 310), 100 and 50 from the pivot.
    expectRect(inner.screenRect(), {200, 165, 40, 5});
}

TEST_F(Layout, CanvasScaleBetweenWidthAndHeight) {
    auto& c = *canvas.getComponent<eng::ui::Canvas>();
    EXPECT_FLOAT_EQ(c.scaleFactor(), 0.5f);
    eng::platform::setScreenSize({2560, 720});  // twice as wide, as high as the reference
    c.setMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(c.scaleFactor(), 2);
    c.setMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(c.scaleFactor(), 1);
    c.setMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(c.scaleFactor(), std::sqrt(2.0f), 1e-5f);
    expectRect(c.rect(), {0, 0, 2560 / std::sqrt(2.0f), 720 / std::sqrt(2.0f)});
}

TEST_F(Layout, ImagesAreDrawnInHierarchyOrderOverTheWorld) {
    image("Red", {640, 360}, {400, 200}, {1, 0, 0, 1});
    image("Blue", {740, 360}, {400, 200}, {0, 0, 1, 1});
    frame();
    eng::SurfacePtr shot = render.capture();
    auto at = [&](Vec2 canvasPoint) {
        const Vec2 s = toScreen(canvasPoint);
        return eng::pixelAt(*shot, static_cast<int>(s.x), 360 - 1 - static_cast<int>(s.y));
    };
    EXPECT_EQ(at({500, 360}), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(at({700, 360}), (eng::Color{0, 0, 1, 1}));  // the later sibling on top
    EXPECT_EQ(at({100, 100}), (eng::Color{0, 0, 0, 1}));  // no camera: black
}

}  // namespace
