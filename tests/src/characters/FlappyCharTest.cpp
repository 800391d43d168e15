// FlappyChar: frozen until Init, then flying right at its speed; taps flap it upward except
// on an excepted piece such as the close button; its turn stays within 45 degrees.

#include "src/characters/FlappyChar.h"

#include <gtest/gtest.h>

#include "src/interface/GameCloseButton.h"
#include "tests/src/characters/CharacterWorld.h"

namespace {

using TavroUtils::Characters::FlappyChar;

class FlappyCharTest : public charactertest::CharacterWorld {
protected:
    FlappyCharTest() {
        rb.setMass(1);
        flappy.forceToAdd = 100;  // 2 units a second more per flap, in one step of 0.02 s
        frame();
    }
    float vy() const { return rb.velocity().y; }

    eng::Object& bird = object("Bird", {0, 0});
    eng::Rigidbody2D& rb = body(bird);
    FlappyChar& flappy = bird.addComponent<FlappyChar>();
};

TEST_F(FlappyCharTest, ItStartsFrozenAndInitMakesItFlyRightAtItsSpeed) {
    frames(10);
    EXPECT_EQ(rb.bodyType(), eng::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(bird.transform().position().x, 0);
    flappy.Init();
    frames(51);
    EXPECT_EQ(rb.bodyType(), eng::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb.velocity().x, flappy.speed);
    EXPECT_NEAR(bird.transform().position().x, 4.0f, 0.1f) << "a second at 4 units a second";
}

TEST_F(FlappyCharTest, AClickFlapsOnceAndAFingerFlapsOnceAtItsPressAndTwiceAtItsLift) {
    flappy.Init();
    frames(2);
    mouseDown({3, 2});
    frame();
    frame();
    EXPECT_NEAR(vy(), 2, 0.01f);
    mouseUp({3, 2});
    frame();
    frame();
    EXPECT_NEAR(vy(), 6, 0.01f) << "the mouse's lift is a touch's end too";
    rb.setVelocity({flappy.speed, 0});
    // A finger drives the primary button: its press flaps once, its lift twice more.
    fingerDown({3, 2});
    frame();
    frame();
    EXPECT_NEAR(vy(), 2, 0.01f);
    fingerUp({3, 2});
    frame();
    frame();
    EXPECT_NEAR(vy(), 6, 0.01f);
}

TEST_F(FlappyCharTest, ATapOnTheCloseButtonDoesNotFlap) {
    piece("Close", {8, 4}).addComponent<TavroUtils::Interface::GameCloseButton>().setEnabled(false);
    flappy.Init();
    frames(2);
    mouseDown({8, 4});
    frame();
    frame();
    EXPECT_NEAR(vy(), 0, 1e-4f);
    mouseUp({8, 4});
    frame();
    mouseDown({0, 4});
    frame();
    frame();
    EXPECT_NEAR(vy(), 2, 0.01f) << "elsewhere it flaps";
}

TEST_F(FlappyCharTest, ItsTurnIsHeldWithin45Degrees) {
    flappy.Init();
    rb.setAngularVelocity(900);
    frames(10);
    EXPECT_LE(rb.rotation(), 45.01f);
    rb.setAngularVelocity(-1800);
    frames(10);
    EXPECT_GE(rb.rotation(), -45.01f);
}

}  // namespace
