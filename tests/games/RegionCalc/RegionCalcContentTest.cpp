// What the map regions scene must hold: at least three regions (the second stage asks for
// three), each with its operation and its landing spot, a small picture per region, four
// choices, and large targets away from the bottom edge.

#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "games/RegionCalc/RegionCalc.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap3game3::RegionCalc;

class RegionCalcContentTest : public tavro_test::GameFixture {
protected:
    RegionCalcContentTest() : GameFixture("cap3game3") {}
};

TEST_F(RegionCalcContentTest, TheMapHasAtLeastThreeRegionsEachWithItsOperationAndPicture) {
    auto& g = game<RegionCalc>();
    ASSERT_GE(g.allMaps.size(), 3u);
    for (const auto& map : g.allMaps) {
        ASSERT_TRUE(map);
        EXPECT_TRUE(map->calc) << map->object().name();
        EXPECT_TRUE(map->flyTarget) << map->object().name();
        EXPECT_TRUE(map->sRenderer) << map->object().name();
    }
    ASSERT_TRUE(g.smallMaps);
    EXPECT_EQ(g.smallMaps->children.size(), g.allMaps.size());
    ASSERT_TRUE(g.currentCalc);
    EXPECT_TRUE(g.currentCalc->HasResult);
    EXPECT_EQ(g.answerChoices.size(), 4u);
    for (const auto& choice : g.answerChoices) {
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->renderers.size(), 4u) << "room for every choice up to 1000";
    }
    EXPECT_TRUE(g.BigAnswerTemplate);
    EXPECT_TRUE(g.lifes);
}

// 2 cm on a 10-inch tablet is 1.6 world units (the screen's 10.8 units are 13.5 cm tall).
TEST_F(RegionCalcContentTest, EveryRegionAndChoiceIsALargeTargetAboveTheBottomEdge) {
    auto& g = game<RegionCalc>();
    std::vector<const eng::Object*> targets;
    for (const auto& map : g.allMaps) targets.push_back(&map->object());
    for (const auto& choice : g.answerChoices) targets.push_back(&choice->object());
    for (const eng::Object* t : targets) {
        const auto* box = t->getComponent<eng::BoxCollider2D>();
        ASSERT_NE(box, nullptr) << t->name();
        EXPECT_GE(box->size().x, 1.6f) << t->name();
        EXPECT_GE(box->size().y, 1.6f) << t->name();
        EXPECT_GE(t->transform().position().y - box->size().y / 2, -4.2f) << t->name();
    }
}

}  // namespace
