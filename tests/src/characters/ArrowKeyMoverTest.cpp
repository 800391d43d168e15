// ArrowKeyMover: steps in the allowed directions from held keys and held on-screen arrows,
// steps that would cross the box dropped whole, and a release anywhere letting go.

#include "src/characters/ArrowKeyMover.h"

#include <gtest/gtest.h>

#include "tests/src/characters/CharacterWorld.h"

namespace {

using eng::KeyCode;
using TavroUtils::Characters::ArrowKeyMover;

// The hero starts in the middle of a box reaching 5 sideways and 3 up and down. Both arrows lie
// outside it, so pressing one never touches the hero.
class ArrowKeyMoverTest : public charactertest::CharacterWorld {
protected:
    ArrowKeyMoverTest() {
        mover.canMoveUp = mover.canMoveDown = mover.canMoveLeft = mover.canMoveRight = true;
        mover.horizontalSpeed = 2.5f;  // 0.05 a frame of 0.02 s
        mover.verticalSpeed = 5;       // 0.1 a frame
        mover.minX = -5;
        mover.maxX = 5;
        mover.minY = -3;
        mover.maxY = 3;
        mover.leftArrow = piece("LeftArrow", {-6, -4}).getComponent<eng::BoxCollider2D>();
        mover.rightArrow = piece("RightArrow", {6, -4}).getComponent<eng::BoxCollider2D>();
        frame();
    }
    float x() const { return hero.transform().position().x; }
    float y() const { return hero.transform().position().y; }

    // The order matters: the mover is added to the hero, and both exist before the constructor's
    // body sets the fields.
    eng::Object& hero = object("Hero", {0, 0});
    ArrowKeyMover& mover = hero.addComponent<ArrowKeyMover>();
};

TEST_F(ArrowKeyMoverTest, HeldKeysMoveInTheirDirectionsAtTheirSpeeds) {
    const struct {
        KeyCode key;
        float dx, dy;
    } cases[] = {{KeyCode::LeftArrow, -0.5f, 0}, {KeyCode::A, -0.5f, 0},
                 {KeyCode::RightArrow, 0.5f, 0}, {KeyCode::D, 0.5f, 0},
                 {KeyCode::UpArrow, 0, 1},       {KeyCode::W, 0, 1},
                 {KeyCode::DownArrow, 0, -1},    {KeyCode::S, 0, -1}};
    for (const auto& c : cases) {
        // Each case is measured from the origin: ten frames give 10 * 0.05 = 0.5 sideways or 10 *
        // 0.1 = 1 up or down.
        hero.transform().setPosition({0, 0, 0});
        keyDown(c.key);
        frames(10);
        keyUp(c.key);
        // Lets the release be read before the next key goes down, so that two directions never add
        // up.
        frame();
        EXPECT_NEAR(x(), c.dx, 1e-4f) << eng::keyName(c.key);
        EXPECT_NEAR(y(), c.dy, 1e-4f) << eng::keyName(c.key);
    }
}

TEST_F(ArrowKeyMoverTest, ADirectionNotAllowedOrMovementOffStaysStill) {
    mover.canMoveLeft = false;
    keyDown(KeyCode::LeftArrow);
    frames(5);
    EXPECT_FLOAT_EQ(x(), 0);
    keyUp(KeyCode::LeftArrow);
    // Moving right is still allowed, so only this switch can hold the hero back.
    mover.canMove = false;
    keyDown(KeyCode::RightArrow);
    frames(5);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(ArrowKeyMoverTest, AStepThatWouldCrossALimitIsDroppedWhole) {
    hero.transform().setPosition({4.99f, 0, 0});
    keyDown(KeyCode::RightArrow);
    frames(3);
    EXPECT_FLOAT_EQ(x(), 4.99f) << "0.05 further would pass 5";
    // The key is still held. From 4.95 a second step would end at about 5, the limit itself, and
    // is dropped as well.
    hero.transform().setPosition({4.9f, 0, 0});
    frames(3);
    EXPECT_NEAR(x(), 4.95f, 1e-4f) << "one step fits, the next does not";
    keyUp(KeyCode::RightArrow);
    hero.transform().setPosition({0, -2.95f, 0});
    keyDown(KeyCode::DownArrow);
    // A step of 0.1 would reach -3.05, below minY; the hero stays put and is not set onto the
    // limit.
    frames(2);
    EXPECT_FLOAT_EQ(y(), -2.95f);
}

TEST_F(ArrowKeyMoverTest, AHeldArrowMovesAndAReleaseAnywhereStopsIt) {
    mouseDown({-6, -4});
    frame();
    EXPECT_TRUE(mover.GoLeft());
    frames(4);
    // Five frames allow up to 0.25; the looser bound leaves room for a press that takes effect a
    // frame late.
    EXPECT_LT(x(), -0.15f);
    // The finger slides off the arrow and lifts elsewhere.
    pump.inject(eng::InputEvent::pointerMove(screenOf({0, 4})));
    frame();
    // Lifted far from the arrow, so a mover that only watched for releases over it would keep
    // going.
    mouseUp({0, 4});
    frame();
    EXPECT_FALSE(mover.GoLeft());
    const float stopped = x();
    frames(5);
    EXPECT_FLOAT_EQ(x(), stopped);
}

}  // namespace
