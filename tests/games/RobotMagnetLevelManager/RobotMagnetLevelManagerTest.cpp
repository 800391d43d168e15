// Robot magnet (cap6game7), played through the real input path on the level the game
// picked: the levels' pieces, the pushes of the colour buttons and the arrows, what a bump
// does, and reaching the bad robot.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/RobotMagnetLevelManager/RobotMagnetLevelManager.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap6game7::RobotMagnet;
using Games::cap6game7::RobotMagnetLevelManager;
using Outcome = tavro_test::GameFixture::Outcome;

// Fixture that plays the level the manager picked. Taps go through the real buttons, and the
// results are read from the robot's body and its rocket. The magnet's own timer is stopped in
// SetUp, so its colour holds still between a choice and the check of the push.
class RobotMagnetTest : public tavro_test::GameFixture {
protected:
    RobotMagnetTest() : GameFixture("cap6game7") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        g = &game<RobotMagnetLevelManager>();
        ASSERT_TRUE(g->currentLevel);
        // A borrowed pointer to the level of the scene just opened. A test that opens the game
        // again must fetch it anew, and the timer of that level runs.
        level = g->currentLevel.get();
        level->cancelInvoke("changeMagnetColor");  // the magnet changes when a test says
    }
    // The magnet has two looks, 0 and 1, so 1 - magnet() is the other colour wherever a test needs
    // it.
    int magnet() { return static_cast<int>(level->magnet->CurrentChildIndex()); }
    void choose(int colour) { tap(*level->buttons.at(static_cast<std::size_t>(colour))); }
    void arrow(int index) { tap(*level->androidButtons.at(static_cast<std::size_t>(index))); }
    eng::Vec2 velocity() { return level->robotBody->velocity(); }
    float facing() { return level->robotBody->rotation(); }
    bool flame() { return level->robotRocket->activeSelf(); }
    // The robot placed in open air, still.
    void placeRobot(eng::Vec2 at) {
        level->robotBody->setPosition(at);
        // Clears the speed left from an earlier push, which would otherwise carry into the next
        // check.
        level->robotBody->setVelocity({0, 0});
        frame();
    }
    // A bare obstacle with a box collider and no body of its own. The name matters, since a bump
    // into something named as a button is treated differently.
    eng::Object& block(const std::string& name, eng::Vec2 at, eng::Vec2 size) {
        eng::Object& o = engine().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<eng::BoxCollider2D>().setSize(size);
        return o;
    }

    RobotMagnetLevelManager* g = nullptr;
    RobotMagnet* level = nullptr;
};

TEST_F(RobotMagnetTest, EveryLevelHoldsARobotTwoColourButtonsTwoArrowsAMagnetAndTheBadRobot) {
    ASSERT_GE(g->levels.size(), 2u);
    // Checks the templates themselves, not just the level in play, so a level the game did not
    // pick this time is covered as well.
    for (const eng::Template& t : g->levels) {
        auto* l = t.root()->getComponent<RobotMagnet>();
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(l->robot && l->robotBody && l->robotRocket);
        EXPECT_NE(l->robot->getComponent<eng::Collider2D>(), nullptr);
        EXPECT_EQ(l->robotBody->gravityScale(), 0) << "it floats between the pushes";
        ASSERT_EQ(l->buttons.size(), 2u);
        ASSERT_GE(l->androidButtons.size(), 2u);
        for (const auto& b : l->buttons) EXPECT_NE(b->name().find("btn"), std::string::npos);
        for (const auto& b : l->androidButtons) EXPECT_NE(b->name().find("btn"), std::string::npos);
        ASSERT_TRUE(l->magnet);
        // The two looks may be listed in children or, if that list is empty, be just the child
        // objects, so whichever is filled is counted.
        EXPECT_EQ(l->magnet->children.empty() ? l->magnet->object().childCount()
                                              : static_cast<int>(l->magnet->children.size()),
                  2);
        ASSERT_TRUE(l->badRobot);
        EXPECT_NE(l->badRobot->name().find("bad_robot"), std::string::npos);
        EXPECT_NE(l->badRobot->getComponent<eng::Collider2D>(), nullptr);
        EXPECT_TRUE(l->goodEffectTemplate);
        EXPECT_FLOAT_EQ(l->magnetColorChangeTimer, 5);
        EXPECT_FLOAT_EQ(l->robotAttractForce, 50);
    }
}

TEST_F(RobotMagnetTest, TheMagnetsOwnColourPushesLeftAndALaterChangeDoesNothing) {
    placeRobot({-3, 0});
    choose(magnet());
    run(0.2f);
    EXPECT_LT(velocity().x, -1);
    // Adding 360 before fmod brings a negative angle into 0 to 360: -180 and 180 both read as 180,
    // and -90 reads as 270.
    EXPECT_NEAR(std::fmod(facing() + 360, 360), 180, 0.5f);
    EXPECT_TRUE(flame());
    const eng::Vec2 before = velocity();
    level->changeMagnetColor();
    run(0.2f);
    // The speed is compared for equality because a push is given once, at the press. A force that
    // followed the magnet would have changed it during these 0.2 s.
    EXPECT_FLOAT_EQ(velocity().x, before.x) << "nothing until the next button or bump";
}

// The level's own timer, as the game runs it: a fresh level, its timer not stopped.
TEST_F(RobotMagnetTest, WithItsTimerRunningTheMagnetChangesColourEveryFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(openGame());
    // Asks for the manager again instead of using g, which was set before the game was reopened.
    level = game<RobotMagnetLevelManager>().currentLevel.get();
    ASSERT_TRUE(level->isInvoking("changeMagnetColor"));
    const int first = magnet();
    // The checks fall at 4.75, 5.25, 9.75 and 10.25 s, a quarter of a second on either side of
    // each change, so a timer that is early or late fails.
    run(4.75f);
    EXPECT_EQ(magnet(), first) << "not before 5 s";
    run(0.5f);
    EXPECT_EQ(magnet(), 1 - first) << "at 5 s";
    run(4.5f);
    EXPECT_EQ(magnet(), 1 - first);
    run(0.5f);
    EXPECT_EQ(magnet(), first) << "at 10 s, back";

    // A colour chosen now pushes against the magnet's colour of this moment.
    placeRobot({-3, 0});
    choose(magnet());
    run(0.2f);
    EXPECT_LT(velocity().x, -1) << "pushed away by its own colour";
}

TEST_F(RobotMagnetTest, TheOtherColourPullsRightAndTheArrowsPushUpAndDown) {
    placeRobot({-5, 0});
    choose(1 - magnet());
    run(0.2f);
    EXPECT_GT(velocity().x, 1);
    EXPECT_NEAR(std::fmod(facing() + 360, 360), 0, 0.5f);
    arrow(0);
    run(0.1f);
    EXPECT_GT(velocity().y, 1);
    // The robot was moving right at more than 1 when the arrow was tapped, so this fails if the
    // new push is merely added to the old speed.
    EXPECT_NEAR(velocity().x, 0, 1e-3f) << "each push starts from a stop";
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "up"));
    arrow(1);
    run(0.1f);
    EXPECT_LT(velocity().y, -1);
    EXPECT_NEAR(std::fmod(facing() + 360, 360), 270, 0.5f);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "down"));
}

TEST_F(RobotMagnetTest, TheRobotTakesTheColourChosenAndTheArrowsLeaveIt) {
    ASSERT_EQ(level->robotColors.size(), 2u) << "a tint for each colour button";
    EXPECT_NE(level->robotColors[0], level->robotColors[1]);
    auto tint = [&] { return level->robot->getComponent<eng::SpriteRenderer>()->color(); };
    const eng::Color before = tint();
    EXPECT_NE(before, level->robotColors[0]);
    EXPECT_NE(before, level->robotColors[1]);
    // The order 1, 0, 1 reaches each colour from the other one and ends on 1, the colour the arrow
    // check below relies on.
    for (const int colour : {1, 0, 1}) {
        placeRobot({-3, 0});
        choose(colour);
        frame();
        EXPECT_EQ(tint(), level->robotColors[static_cast<std::size_t>(colour)]) << colour;
    }
    arrow(0);
    frame();
    EXPECT_EQ(tint(), level->robotColors[1]) << "steering keeps the colour";
}

TEST_F(RobotMagnetTest, ABumpPullsTheRobotRightAgainUnlessItHasTheMagnetsColour) {
    for (const bool sameColour : {false, true}) {
        placeRobot({-5, 2.5f});
        // The chosen colour is set directly instead of by a button, whose tap would push the robot
        // sideways before the arrow sends it to the roof.
        level->colorClickedIndex = sameColour ? magnet() : 1 - magnet();
        arrow(0);  // up into the roof
        run(1.5f);
        if (sameColour) {
            EXPECT_NEAR(velocity().length(), 0, 0.05f) << "stopped by the roof";
            EXPECT_FALSE(flame());
        } else {
            EXPECT_GT(velocity().x, 1) << "pulled right at once";
            EXPECT_TRUE(flame());
        }
    }
}

TEST_F(RobotMagnetTest, ABumpIntoAButtonLeavesThePushAsItWas) {
    placeRobot({-5, 0});
    block("btn_stand", {-5, 1.5f}, {1, 0.4f});
    // With this colour an ordinary bump would pull the robot right, to a facing of 0. A facing
    // that stays at 90 therefore shows that the button's name made the difference.
    level->colorClickedIndex = 1 - magnet();
    arrow(0);
    run(0.8f);
    EXPECT_NEAR(std::fmod(facing() + 360, 360), 90, 0.5f) << "not pulled right";
    EXPECT_TRUE(flame());
}

TEST_F(RobotMagnetTest, ReachingTheBadRobotWinsAfterTheEffectAndInputIsIgnored) {
    const eng::Vec3 bad = level->badRobot->transform().position();
    // Two units to the left of the bad robot and level with it, so the pull to the right given by
    // the other colour leads straight into it.
    placeRobot({bad.x - 2, bad.y});
    choose(1 - magnet());
    run(1.5f);
    EXPECT_FALSE(level->canClick);
    EXPECT_FALSE(flame());
    EXPECT_FALSE(level->isInvoking("changeMagnetColor"));
    const int before = log.count(eng::LogLevel::Info, "up");
    arrow(0);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "up"), before) << "input after the end is ignored";
    // The level stops taking input at the touch, but the outcome comes only after the effect, so
    // it is waited for, at most 3 s.
    ASSERT_TRUE(hand().runUntil([&] { return outcome() != Outcome::Playing; }, 3));
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "End game good!"));
}

}  // namespace
