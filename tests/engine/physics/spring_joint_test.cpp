// Spring joints between a body and the world or another body.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/physics/spring_joint2d.h"
#include "physics_fixture.h"

namespace {

using eng::RigidbodyType2D;
using eng::Vec2;

class SpringJointTest : public phystest::PhysicsTest {
protected:
    // A floating body (no gravity) with a spring to the world point `anchor`.
    eng::SpringJoint2D& floatingOnSpring(Vec2 at, Vec2 anchor, float distance) {
        auto& rb = body("Weight", at, RigidbodyType2D::Dynamic, {0.5f, 0.5f});
        rb.setGravityScale(0);
        auto& joint = rb.object().addComponent<eng::SpringJoint2D>();
        // Switched off before the distance is set, so that a length measured from the bodies'
        // places does not replace it.
        joint.setAutoConfigureDistance(false);
        joint.setDistance(distance);
        // Two swings a second, and with a damping ratio of 1 the body settles without swinging
        // past, which lets the tests check a resting place after a few seconds.
        joint.setFrequency(2);
        joint.setDampingRatio(1);
        // No connected body is set, so the anchor is a point in the world.
        joint.setConnectedAnchor(anchor);
        return joint;
    }
    static float distanceBetween(Vec2 a, Vec2 b) { return (a - b).length(); }
};

TEST_F(SpringJointTest, AStretchedSpringPullsItsBodyBackToTheRestDistance) {
    auto& joint = floatingOnSpring({3, 0}, {0, 0}, 1);
    auto& rb = *joint.object().getComponent<eng::Rigidbody2D>();
    frames(10);
    // After 0.2 s it need only be on its way; the resting place is checked after three more
    // seconds.
    EXPECT_LT(rb.position().x, 2.9f);
    frames(150);
    // The rest distance of 1 from the origin, on the side where the body started.
    EXPECT_NEAR(rb.position().x, 1, 0.05f);
    EXPECT_NEAR(rb.position().y, 0, 1e-3f);
}

TEST_F(SpringJointTest, ADisabledSpringHoldsNothing) {
    auto& joint = floatingOnSpring({3, 0}, {0, 0}, 1);
    // Disabled before the first frame, so the spring has had no step in which to pull.
    joint.setEnabled(false);
    frames(60);
    EXPECT_FALSE(joint.isConnected());
    // Without gravity or spring nothing acts on the body, so it must stay where it was put.
    EXPECT_FLOAT_EQ(joint.object().getComponent<eng::Rigidbody2D>()->position().x, 3);

    // Enabled again, it pulls; the distance set before is kept.
    joint.setEnabled(true);
    frames(150);
    EXPECT_NEAR(joint.object().getComponent<eng::Rigidbody2D>()->position().x, 1, 0.05f);
}

TEST_F(SpringJointTest, ABodyFollowsAWorldAnchorMovedEveryFrame) {
    // A rest distance of 0 lets the body close in on the anchor itself.
    auto& joint = floatingOnSpring({0, 0}, {0, 0}, 0);
    auto& rb = *joint.object().getComponent<eng::Rigidbody2D>();
    frames(10);
    for (int i = 1; i <= 100; ++i) {
        // The anchor moves 0.05 a frame, or 2.5 units a second, and stops at x = 5. The body
        // trails behind it, hence the loose bound of 3 straight after the loop and the close one
        // once it has had time to catch up.
        joint.setConnectedAnchor({0.05f * static_cast<float>(i), 0});
        frames(1);
    }
    EXPECT_GT(rb.position().x, 3);
    frames(150);
    EXPECT_NEAR(rb.position().x, 5, 0.05f);
}

TEST_F(SpringJointTest, ASpringOnAKinematicBodyWaitsUntilTheBodyIsDynamic) {
    auto& joint = floatingOnSpring({2, 0}, {2, 0}, 0.5f);
    auto& rb = *joint.object().getComponent<eng::Rigidbody2D>();
    rb.setBodyType(RigidbodyType2D::Kinematic);
    for (int i = 0; i < 30; ++i) {
        // Keeps the anchor on the body, as when it is being held. The setter is called while no
        // joint is connected and has to cope with that.
        joint.setConnectedAnchor(rb.position());
        frames(1);
    }
    EXPECT_FALSE(joint.isConnected()) << "nothing to pull between two bodies that cannot move";
    EXPECT_FLOAT_EQ(rb.position().x, 2);
    EXPECT_FLOAT_EQ(rb.position().y, 0);

    // Made dynamic again, it is pulled to its rest distance from the anchor.
    rb.setBodyType(RigidbodyType2D::Dynamic);
    // Now 2 units from the body with a rest distance of 0.5, so the spring has 1.5 units to pull
    // in.
    joint.setConnectedAnchor({0, 0});
    frames(150);
    EXPECT_TRUE(joint.isConnected());
    EXPECT_NEAR(rb.position().x, 0.5f, 0.05f);
}

TEST_F(SpringJointTest, TwoBodiesPullTogetherAroundTheirCommonCentre) {
    auto& a = body("A", {-2, 0}, RigidbodyType2D::Dynamic, {0.5f, 0.5f});
    auto& b = body("B", {2, 0}, RigidbodyType2D::Dynamic, {0.5f, 0.5f});
    a.setGravityScale(0);
    b.setGravityScale(0);
    auto& joint = a.object().addComponent<eng::SpringJoint2D>();
    // The other end is now a body, so both ends give way.
    joint.setConnectedBody(&b);
    joint.setAutoConfigureDistance(false);
    joint.setDistance(2);
    joint.setFrequency(2);
    joint.setDampingRatio(1);
    frames(200);
    EXPECT_NEAR(distanceBetween(a.position(), b.position()), 2, 0.05f);
    // The masses are equal and the pulls opposite, so the x positions keep their sum of 0 while
    // the bodies close in from -2 and 2 to about -1 and 1.
    EXPECT_NEAR(a.position().x + b.position().x, 0, 1e-3f);
}

TEST_F(SpringJointTest, AtFrequencyZeroItIsARodThatMeasuresItsLengthWhenMade) {
    auto& rb = body("Bob", {2, 0}, RigidbodyType2D::Dynamic, {0.2f, 0.2f});
    auto& joint = rb.object().addComponent<eng::SpringJoint2D>();
    // The distance is left to be measured and no anchor is set, so the length is the one from the
    // body at (2, 0) to the world's origin.
    joint.setFrequency(0);
    frames(50);
    // Still 2 after a second of swinging: the length is measured once, not adjusted as the body
    // moves.
    EXPECT_FLOAT_EQ(joint.distance(), 2);
    EXPECT_LT(rb.position().y, -1);  // it swung down
    EXPECT_NEAR(distanceBetween(rb.position(), {0, 0}), 2, 0.02f);
}

TEST_F(SpringJointTest, AJointWaitsForItsBodyAndGoesWithIt) {
    eng::Object& o = object("Late", {3, 0});
    // Added while the object has no rigidbody, which must leave the joint waiting rather than
    // fail.
    auto& joint = o.addComponent<eng::SpringJoint2D>();
    frames(1);
    EXPECT_FALSE(joint.isConnected());

    auto& rb = o.addComponent<eng::Rigidbody2D>();
    // The joint is picked up in a frame after the body appears, not by adding the body itself.
    frames(1);
    EXPECT_TRUE(joint.isConnected());

    rb.setEnabled(false);
    // No frame in between: the joint has to be gone as soon as its body is.
    EXPECT_FALSE(joint.isConnected());
    rb.setEnabled(true);
    // Coming back takes a frame again, and nothing has to be called on the joint.
    frames(1);
    EXPECT_TRUE(joint.isConnected());
}

}  // namespace
