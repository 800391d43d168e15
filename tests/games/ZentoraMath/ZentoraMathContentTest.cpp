// What the matching game's scene must hold for its set-up to place every fact: at most 36
// facts (the unordered pairs of distinct factors 1 to 9), at least as many right rows as
// left rows, at least one robot per fact with both halves and their looks, and large
// targets away from the bottom edge.

#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "games/ZentoraMath/ZentoraMath.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap2game1::ZentoraMath;

class ZentoraMathContentTest : public tavro_test::GameFixture {
protected:
    ZentoraMathContentTest() : GameFixture("cap2game1") {}
};

TEST_F(ZentoraMathContentTest, TheBoardHasRoomForEveryFactItsSwapAndItsRobot) {
    auto& g = game<ZentoraMath>();
    const std::size_t n = g.leftNumbers.size();
    EXPECT_GE(n, 1u);
    EXPECT_LE(n, 36u);
    EXPECT_EQ(g.leftNumbersParents.size(), n);
    EXPECT_GE(g.rightNumbers.size(), n);
    EXPECT_EQ(g.rightNumbersParents.size(), g.rightNumbers.size());
    const std::size_t robots = g.robotLeftNumbers.size();
    EXPECT_GE(robots, n);
    for (std::size_t size :
         {g.robotRightNumbers.size(), g.leftBgs.size(), g.rightBgs.size(), g.robotLeftBgs.size(),
          g.robotRightBgs.size(), g.robotLeftParts.size(), g.robotRightParts.size()})
        EXPECT_EQ(size, robots);
    for (const auto* facts : {&g.leftNumbers, &g.rightNumbers})
        for (const auto& fact : *facts) {
            ASSERT_EQ(fact.elements.size(), 4u);
            for (const auto& d : fact.elements) EXPECT_TRUE(d);
        }
    for (const auto* halves : {&g.robotLeftNumbers, &g.robotRightNumbers})
        for (const auto& half : *halves) {
            ASSERT_EQ(half.elements.size(), 2u);
            for (const auto& d : half.elements) EXPECT_TRUE(d);
        }
    // Each robot draws its own look from as many as there are robots, and lights up as child 1.
    for (std::size_t k = 0; k < robots; ++k) {
        EXPECT_GE(g.robotLeftBgs[k]->children.size(), robots) << k;
        EXPECT_GE(g.robotRightBgs[k]->children.size(), robots) << k;
        EXPECT_GE(g.robotLeftParts[k]->children.size(), 2u) << k;
        EXPECT_GE(g.robotRightParts[k]->children.size(), 2u) << k;
        EXPECT_EQ(g.leftBgs[k]->children().front(), &g.robotLeftBgs[k]->object())
            << "a half's first child carries its look, whose colour marks it";
        EXPECT_EQ(g.rightBgs[k]->children().front(), &g.robotRightBgs[k]->object());
    }
    EXPECT_TRUE(g.goodEffectTemplate) << "the next set follows the effect";
    EXPECT_TRUE(g.lifeHUD);
}

// 2 cm on a 10-inch tablet is 1.6 world units (the screen's 10.8 units are 13.5 cm tall).
TEST_F(ZentoraMathContentTest, EveryItemIsALargeTargetAboveTheBottomEdge) {
    auto& g = game<ZentoraMath>();
    for (const auto* items :
         {&g.leftNumbersParents, &g.rightNumbersParents, &g.leftBgs, &g.rightBgs})
        for (const auto& item : *items) {
            const auto* box = item->getComponent<eng::BoxCollider2D>();
            ASSERT_NE(box, nullptr) << item->name();
            EXPECT_GE(box->size().x, 1.6f) << item->name();
            EXPECT_GE(box->size().y, 1.6f) << item->name();
            EXPECT_GE(item->transform().position().y - box->size().y / 2, -4.2f) << item->name();
        }
}

}  // namespace
