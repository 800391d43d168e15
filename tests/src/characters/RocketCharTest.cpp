// RocketChar: sideways steps within its limits from keys and on-screen arrows, the jump
// that tops a body up to jumpMaxForce, and the events of what it touches.

#include "src/characters/RocketChar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "tests/src/characters/CharacterWorld.h"

namespace {

using eng::KeyCode;
using TavroUtils::Characters::RocketChar;

class RocketCharTest : public charactertest::CharacterWorld {
protected:
    RocketCharTest() {
        rocket.minX = -4;
        rocket.maxX = 4;
        rocket.horizontalSpeed = 5;  // 0.1 a physics step
        rocket.leftArrow = &piece("LeftArrow", {-6, -4});
        rocket.rightArrow = &piece("RightArrow", {6, -4});
        rb.setMass(1);
        rocket.RocketCharTriggered.add([this](RocketChar&, eng::Collider2D& other) {
            events.push_back("triggered " + other.object().name());
        });
        rocket.RocketCharHit.add(
            [this](RocketChar&, eng::Collider2D& other, const eng::Collision2D&) {
                events.push_back("hit " + other.object().name());
            });
        hero.setActive(true);
        frame();
    }
    float x() const { return hero.transform().position().x; }

    // Set up inactive: the fields are set before the character is first enabled, as a
    // scene sets them.
    eng::Object& hero = inactive(object("Hero", {0, 0}));
    eng::Rigidbody2D& rb = body(hero);
    RocketChar& rocket = hero.addComponent<RocketChar>();
    std::vector<std::string> events;
};

TEST_F(RocketCharTest, KeysAndArrowsStepSidewaysEachPhysicsStepWithinTheLimits) {
    keyDown(KeyCode::D);
    frames(5);
    keyUp(KeyCode::D);
    frame();
    EXPECT_NEAR(x(), 0.5f, 0.11f) << "0.1 a physics step, about one a frame";
    mouseDown({-6, -4});
    frames(3);
    EXPECT_TRUE(rocket.GoLeft());
    mouseDown({6, -4});  // the other arrow takes over
    frame();
    EXPECT_TRUE(rocket.GoRight());
    EXPECT_FALSE(rocket.GoLeft());
    mouseUp({6, -4});
    frame();
    EXPECT_FALSE(rocket.GoRight());
    hero.transform().setPosition({3.95f, 0, 0});
    keyDown(KeyCode::RightArrow);
    frames(3);
    EXPECT_FLOAT_EQ(x(), 3.95f) << "a step past maxX is dropped";
}

TEST_F(RocketCharTest, AJumpStopsAFallAndTopsTheBodyUpToJumpMaxForce) {
    const struct {
        float vy, after;
    } cases[] = {
        {-3, 10},           // a fall is stopped: the whole 500 N for one step of 0.02 s
        {0, 10},  {4, 10},  // rising at 4: 300 N more
        {10, 10},           // rising at 10 already makes the force 0: nothing
        {12, 12},
    };
    for (const auto& c : cases) {
        rb.setVelocity({0, c.vy});
        rocket.addJump();
        frames(2);
        EXPECT_NEAR(rb.velocity().y, c.after, 0.01f) << c.vy;
    }
}

TEST_F(RocketCharTest, TriggersAreReportedExceptArrowsAndCollisionsAlways) {
    for (const char* name : {"Star", "RightArrowZone"}) {
        auto& box = object(name, {0, 0}).addComponent<eng::BoxCollider2D>();
        box.setSize({2, 2});
        box.setTrigger(true);
    }
    object("Wall", {0.9f, 0}).addComponent<eng::BoxCollider2D>().setSize({1, 1});
    frames(3);
    EXPECT_THAT(events, ::testing::UnorderedElementsAre("triggered Star", "hit Wall"));
}

}  // namespace
