// Body settings, forces and impulses.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "physics_fixture.h"

namespace {

using eng::ForceMode2D;
using eng::RigidbodyType2D;
using eng::Vec2;

using RigidbodyTest = phystest::PhysicsTest;

struct PushCase {
    const char* name;
    ForceMode2D mode;
    // Calls addForce without a mode, to pin down its default; the mode field is then not read.
    bool defaultMode;
    float speedAfterOneStep;  // of a body of mass 2 pushed by 10
};

class Pushes : public phystest::PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushes, ChangeTheVelocityByTheirKind) {
    // A big box of mass 2: the mass is the setting, not the area.
    auto& rb = body("Pushed", {0, 0}, RigidbodyType2D::Dynamic, {3, 3});
    // Set after the box was added, and must hold against whatever its 3 by 3 area would suggest.
    rb.setMass(2);
    rb.setGravityScale(0);
    frames(1);
    if (GetParam().defaultMode) {
        rb.addForce({10, 0});
    } else {
        rb.addForce({10, 0}, GetParam().mode);
    }
    // The push is given between two frames, so exactly one step turns it into speed.
    frames(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().speedAfterOneStep, 1e-4f);
    // A force lasts one step; the body then keeps its speed.
    frames(3);
    EXPECT_NEAR(rb.velocity().x, GetParam().speedAfterOneStep, 1e-4f);
}

// A force works over the step: 10 / 2 * 0.02 is a speed of 0.1. An impulse changes the speed at
// once, without the step's length: 10 / 2 is 5.
INSTANTIATE_TEST_SUITE_P(
    Physics, Pushes,
    ::testing::Values(PushCase{"DefaultIsAForce", ForceMode2D::Force, true, 10.0f / 2 * 0.02f},
                      PushCase{"Force", ForceMode2D::Force, false, 10.0f / 2 * 0.02f},
                      PushCase{"Impulse", ForceMode2D::Impulse, false, 10.0f / 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, GravityScaleDecidesHowFastABodyFalls) {
    auto& normal = body("Normal", {0, 0}, RigidbodyType2D::Dynamic);
    auto& light = body("Light", {5, 0}, RigidbodyType2D::Dynamic);
    auto& floating = body("Floating", {10, 0}, RigidbodyType2D::Dynamic);
    light.setGravityScale(0.5f);
    floating.setGravityScale(0);
    // Fifty steps of 0.02 s make one second, so the speed reached equals the acceleration.
    frames(50);
    EXPECT_NEAR(normal.velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(light.velocity().y, -9.81f / 2, 0.01f);
    EXPECT_EQ(floating.velocity().y, 0);
    // With nothing to move it, the body has gone to sleep, and a sleeping body would not respond
    // to gravity unless it were woken.
    EXPECT_TRUE(floating.isAsleep());
    // Switching gravity on later, as the cannon game does, wakes it.
    floating.setGravityScale(1);
    frames(50);
    EXPECT_NEAR(floating.velocity().y, -9.81f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicAndStaticBodiesIgnoreGravityAndForces) {
    auto& kinematic = body("Kinematic", {0, 0}, RigidbodyType2D::Kinematic);
    auto& still = body("Still", {5, 0}, RigidbodyType2D::Static);
    // A kinematic body still moves by its own velocity: 1 unit a second for one second puts it at
    // x = 1.
    kinematic.setVelocity({1, 0});
    // Pushed along both axes, so a force that got through would show in x as well as y.
    kinematic.addForce({100, 100});
    still.addForce({100, 100});
    frames(50);
    EXPECT_NEAR(kinematic.position().x, 1, 1e-4f);
    EXPECT_EQ(kinematic.position().y, 0);
    EXPECT_EQ(still.position(), (Vec2{5, 0}));
    EXPECT_TRUE(still.isAsleep());
}

TEST_F(RigidbodyTest, FrozenRotationIgnoresTorqueAndUnsimulatedBodiesStandStill) {
    auto& frozen = body("Frozen", {0, 0}, RigidbodyType2D::Dynamic);
    frozen.setGravityScale(0);
    frozen.setFreezeRotation(true);
    // An impulse that would set a free body spinning at once; the rotation is then expected to be
    // exactly 0.
    frozen.addTorque(50, ForceMode2D::Impulse);
    auto& off = body("Off", {5, 0}, RigidbodyType2D::Dynamic);
    off.setSimulated(false);
    frames(25);
    EXPECT_EQ(frozen.rotation(), 0);
    EXPECT_EQ(off.position(), (Vec2{5, 0}));

    frozen.setFreezeRotation(false);
    // Pushed anew after the release, so the test does not rely on what became of the earlier
    // impulse.
    frozen.addTorque(50, ForceMode2D::Impulse);
    off.setSimulated(true);
    frames(25);
    EXPECT_GT(frozen.rotation(), 1);
    // Half a second of free fall is about 1.2 units, well past the bound.
    EXPECT_LT(off.position().y, -0.5f);
}

TEST_F(RigidbodyTest, PlacingTheBodyMovesItsObject) {
    auto& rb = body("Placed", {0, 0}, RigidbodyType2D::Dynamic);
    // Physics is flat, so the depth of 3 belongs to the object alone and must survive the placing
    // below.
    rb.object().transform().setPosition({0, 0, 3});
    // No frame runs before the checks: body and object must both show the new place as soon as the
    // setters return.
    rb.setPosition({4, 5});
    // In degrees, as are the object's Euler angles.
    rb.setRotation(30);
    EXPECT_EQ(rb.position(), (Vec2{4, 5}));
    EXPECT_NEAR(rb.rotation(), 30, 1e-4f);
    EXPECT_EQ(rb.object().transform().position(), (eng::Vec3{4, 5, 3}));
    EXPECT_NEAR(rb.object().transform().eulerAngles().z, 30, 1e-3f);
}

TEST_F(RigidbodyTest, WithoutABodyReadsAreZeroAndWritesAreIgnored) {
    auto& rb = body("Off", {2, 3}, RigidbodyType2D::Dynamic);
    // Disabling the component takes its body out of the world, though the component itself can
    // still be called.
    rb.setEnabled(false);
    rb.setVelocity({5, 5});
    rb.addForce({5, 5});
    EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
    // Reads give zero rather than the object's (2, 3), so a caller must not take this for a place.
    EXPECT_EQ(rb.position(), (Vec2{0, 0}));
    EXPECT_FALSE(rb.isAsleep());
    frames(10);
    // The object neither falls nor gets pulled to the zero position read above.
    EXPECT_EQ(rb.object().transform().position(), (eng::Vec3{2, 3, 0}));
}

}  // namespace
