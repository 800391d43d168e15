// Draw order: sorting layer rank, then order in layer, then hierarchy order, read back
// from the pixels of a headless frame.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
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

// The order kept between frames, merged and re-sorted as renderers come, go, change and
// move, always equals the order worked out from scratch.
TEST_F(DrawOrder, KeptOrderAlwaysMatchesAFreshSort) {
    const std::vector<std::string> layers{"Background", "Default", "Characters", "Foreground"};
    auto& rng = eng::random();
    std::vector<eng::Object*> groups;
    for (int g = 0; g < 3; ++g) groups.push_back(&engine.createObject("G" + std::to_string(g)));
    std::vector<eng::SpriteRenderer*> all;
    auto addOne = [&] {
        eng::Object& o =
            engine.createObject("R", groups[static_cast<std::size_t>(rng.range(0, 2))]);
        auto& r = o.addComponent<eng::SpriteRenderer>();
        r.setSortingLayerName(layers[static_cast<std::size_t>(rng.range(0, 3))]);
        r.setSortingOrder(rng.range(0, 4));
        all.push_back(&r);
    };
    auto wayOf = [](const eng::Object& o) {
        std::vector<int> way;
        for (const eng::Object* p = &o; p; p = p->parent())
            way.insert(way.begin(), p->siblingIndex());
        return way;
    };
    auto expectedBefore = [&](const eng::Renderer* a, const eng::Renderer* b) {
        const auto rank = [&](const eng::Renderer* r) {
            return std::find(layers.begin(), layers.end(), r->sortingLayerName()) - layers.begin();
        };
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return wayOf(a->object()) < wayOf(b->object());
    };
    for (int i = 0; i < 40; ++i) addOne();
    for (int round = 0; round < 30; ++round) {
        for (int k = 0; k < 4; ++k) {
            auto* r = all[static_cast<std::size_t>(rng.range(0, static_cast<int>(all.size()) - 1))];
            if (rng.range(0, 1) == 0) {
                r->setSortingOrder(rng.range(0, 4));
            } else {
                r->setSortingLayerName(layers[static_cast<std::size_t>(rng.range(0, 3))]);
            }
        }
        if (round % 3 == 0) addOne();
        if (round % 4 == 1)
            all[static_cast<std::size_t>(rng.range(0, 9))]->object().setSiblingIndex(0);
        if (round % 5 == 2)
            all[static_cast<std::size_t>(rng.range(0, 9))]->setEnabled(round % 2 == 0);
        const std::vector<eng::Renderer*>& got = render.drawList().ordered();
        std::vector<eng::Renderer*> want;
        for (auto* r : all)
            if (r->isActiveAndEnabled()) want.push_back(r);
        std::stable_sort(want.begin(), want.end(), expectedBefore);
        ASSERT_EQ(got, want) << "round " << round;
    }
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
