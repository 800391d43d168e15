// What the robot choice scene must hold: no more questions than there are products of two
// one-digit factors (36), no more robots than the numbers near a product can fill (10),
// and for every robot its animations and its two digit displays.

#include <gtest/gtest.h>

#include "engine/anim/animation_set.h"
#include "engine/physics/box_collider2d.h"
#include "games/RobotMath/RobotMath.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap2game3::RobotMath;

class RobotMathContentTest : public tavro_test::GameFixture {
protected:
    RobotMathContentTest() : GameFixture("cap2game3") {}
};

TEST_F(RobotMathContentTest, TheQuestionsAndTheRobotsFitWhatTheDrawsCanFill) {
    auto& g = game<RobotMath>();
    EXPECT_GE(g.toAsk, 1);
    EXPECT_LE(g.toAsk, 36);
    EXPECT_GE(g.robots.size(), 2u);
    EXPECT_LE(g.robots.size(), 10u);
    EXPECT_TRUE(g.goodEffectTemplate) << "the turn ends after the effect";
    EXPECT_TRUE(g.lifeHUD);
    EXPECT_TRUE(g.firstPartBigNumber);
    EXPECT_TRUE(g.secondPartBigNumber);
    for (const auto& d : g.resultPartBigNumbers) EXPECT_TRUE(d);
}

TEST_F(RobotMathContentTest, EveryRobotHasItsAnimationsItsDigitsAndALargeTarget) {
    auto& g = game<RobotMath>();
    ASSERT_EQ(g.robotAnimators.size(), g.robots.size());
    ASSERT_EQ(g.robotNumbers.size(), g.robots.size());
    for (std::size_t i = 0; i < g.robots.size(); ++i) {
        SCOPED_TRACE("robot " + std::to_string(i));
        ASSERT_TRUE(g.robots[i]);
        ASSERT_TRUE(g.robotAnimators[i]);
        ASSERT_TRUE(g.robotAnimators[i]->animations);
        EXPECT_NE(g.robotAnimators[i]->animations->find("idle_robot"), nullptr);
        EXPECT_NE(g.robotAnimators[i]->animations->find("dead_robot"), nullptr);
        ASSERT_EQ(g.robotNumbers[i].elements.size(), 2u);
        for (const auto& d : g.robotNumbers[i].elements) EXPECT_TRUE(d);
        const auto* box = g.robots[i]->getComponent<eng::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        // 2 cm on a 10-inch tablet is 1.6 world units; nothing to press on the bottom edge.
        EXPECT_GE(box->size().x, 1.6f);
        EXPECT_GE(box->size().y, 1.6f);
        EXPECT_GE(g.robots[i]->transform().position().y - box->size().y / 2, -4.2f);
    }
}

}  // namespace
