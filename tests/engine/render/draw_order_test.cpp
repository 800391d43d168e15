// Draw order: sorting layer rank, then order in layer, then hierarchy order, read back
// from the pixels of a headless frame.

#include "engine/core/log.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace tavro_test;

class DrawOrder : public RenderFixture {
protected:
    void SetUp() override { addCamera(); }
};

TEST_F(DrawOrder, LayerRankWinsOverOrderInLayer) {
    // Overlapping at the origin; a high order on a low layer stays underneath.
    square("Front", "sprites/red.svg", {0, 0}, "Foreground", -5);
    square("Back", "sprites/green.svg", {0.5f, 0}, "Background", 100);
    square("Middle", "sprites/blue.svg", {-0.5f, 0}, "Characters", 0);
    frame();
    EXPECT_PIXEL(100, 50, RED);
    EXPECT_PIXEL(113, 50, GREEN);  // only the green square reaches x = 1.3
    EXPECT_PIXEL(87, 50, BLUE);    // blue over nothing else at x = -1.3
    EXPECT_PIXEL(100, 10, WHITE);  // the camera's background
}

TEST_F(DrawOrder, HigherOrderInLayerIsDrawnOver) {
    square("A", "sprites/red.svg", {0, 0}, "Default", 2);
    square("B", "sprites/blue.svg", {0, 0}, "Default", 1);
    frame();
    EXPECT_PIXEL(100, 50, RED);
}

TEST_F(DrawOrder, EqualKeysFollowTheHierarchyAndItsChanges) {
    eng::Object& group = engine.createObject("Group");
    square("First", "sprites/red.svg", {0, 0}, "Default", 0, &group);
    square("Second", "sprites/blue.svg", {0, 0}, "Default", 0, &group);
    frame();
    EXPECT_PIXEL(100, 50, BLUE);  // the later sibling is drawn over the earlier one

    group.find("Second")->setSiblingIndex(0);
    frame();
    EXPECT_PIXEL(100, 50, RED);

    // A child comes after its parent; a later root after the whole earlier tree.
    eng::Object& other = engine.createObject("Other");
    square("Third", "sprites/green.svg", {0, 0}, "Default", 0, &other);
    frame();
    EXPECT_PIXEL(100, 50, GREEN);
    other.find("Third")->setParent(group.find("First"));
    group.setSiblingIndex(5);  // the group goes after "Other": its sprites are now last
    frame();
    EXPECT_PIXEL(100, 50, GREEN);
    group.find("First")->setSiblingIndex(0);  // "Second" is now the group's last
    frame();
    EXPECT_PIXEL(100, 50, BLUE);
    group.find("First/Third")->setParent(&other);
    frame();
    EXPECT_PIXEL(100, 50, BLUE);  // "Other" comes before the group now
    other.setSiblingIndex(5);
    frame();
    EXPECT_PIXEL(100, 50, GREEN);
}

TEST_F(DrawOrder, ChangingLayerOrOrderAtRunTimeResorts) {
    auto& a = square("A", "sprites/red.svg", {0, 0}, "Default", 0);
    auto& b = square("B", "sprites/blue.svg", {0, 0}, "Default", 0);
    frame();
    EXPECT_PIXEL(100, 50, BLUE);
    a.setSortingOrder(3);
    frame();
    EXPECT_PIXEL(100, 50, RED);
    b.setSortingLayerName("Foreground");
    frame();
    EXPECT_PIXEL(100, 50, BLUE);
}

TEST_F(DrawOrder, HiddenAndDisabledRenderersAreNotDrawn) {
    square("Under", "sprites/red.svg", {0, 0});
    auto& over = square("Over", "sprites/blue.svg", {0, 0});
    over.setEnabled(false);
    frame();
    EXPECT_PIXEL(100, 50, RED);
    over.setEnabled(true);
    over.object().setActive(false);
    frame();
    EXPECT_PIXEL(100, 50, RED);
    over.object().setActive(true);
    frame();
    EXPECT_PIXEL(100, 50, BLUE);
    eng::destroy(over.object());
    frame();
    frame();
    EXPECT_PIXEL(100, 50, RED);
}

TEST_F(DrawOrder, NothingChangedMeansNoSort) {
    for (int i = 0; i < 50; ++i)
        square("S" + std::to_string(i), "sprites/red.svg", {static_cast<float>(i % 10) - 5, 0},
               "Default", i % 3);
    frame();
    const auto sorts = render.drawList().sortCount();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(render.drawList().sortCount(), sorts);
    // Moving objects leaves the order alone; a new order does not.
    engine.findObject("S3")->transform().setPosition({1, 1, 0});
    frame();
    EXPECT_EQ(render.drawList().sortCount(), sorts);
    engine.findObject("S3")->getComponent<eng::SpriteRenderer>()->setSortingOrder(9);
    frame();
    EXPECT_EQ(render.drawList().sortCount(), sorts + 1);
}

TEST_F(DrawOrder, UnknownLayerWarnsAndDrawsOnDefault) {
    eng::LogCapture log;
    square("Odd", "sprites/red.svg", {0, 0}, "NoSuchLayer", 0);
    square("Default", "sprites/blue.svg", {0, 0}, "Default", 1);
    frame();
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning,
                             "Unknown sorting layer \"NoSuchLayer\"; drawn on \"Default\""));
    EXPECT_PIXEL(100, 50, BLUE);
}

TEST_F(DrawOrder, TintFlipAndTurn) {
    auto& r = square("Halves", "sprites/halves.svg", {0, 0});
    frame();
    EXPECT_PIXEL(95, 50, RED);  // red on the left half
    EXPECT_PIXEL(105, 50, BLUE);
    r.setFlipX(true);
    frame();
    EXPECT_PIXEL(95, 50, BLUE);
    EXPECT_PIXEL(105, 50, RED);
    r.setFlipX(false);
    r.transform().setEulerAngles({0, 0, 180});
    frame();
    EXPECT_PIXEL(95, 50, BLUE);
    EXPECT_PIXEL(105, 50, RED);
    r.transform().setEulerAngles({0, 0, 0});
    r.setColor({1, 1, 1, 0.5f});
    frame();
    EXPECT_PIXEL(95, 50, (eng::Color{1, 0.5f, 0.5f, 1}));  // half red over white
}

}  // namespace
