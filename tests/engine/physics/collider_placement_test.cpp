// Colliders follow their object's placement, scale included, when code moves it; bodies
// write their placement back after each step.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/physics/polygon_collider2d.h"
#include "physics_fixture.h"

namespace {

using eng::RigidbodyType2D;
using eng::Vec2;
using eng::Vec3;
using phystest::ContactLog;

// Checks that collider shapes agree with the transforms of their objects, in both directions. The
// parameterized cases build a shape, change a transform from code and probe the world with one
// point that must be hit and one that must be missed. The remaining tests cover which body a
// collider attaches to, how a simulated body writes its position and rotation back through a
// scaled or mirrored parent chain, and what happens when shapes are rebuilt, concave or scaled to
// nothing. Many queries come straight after a change, with no frame between, so the world has to
// take up pending moves by itself.
struct PlacementCase {
    const char* name;
    bool circle;  // a circle of radius 0.5 instead of a unit box
    // Receives the object with the collider first and its parent second; a case may move either
    // one.
    std::function<void(eng::Object& collider, eng::Object& parent)> change;
    // World points probed after the change.
    Vec2 inside, outside;
};

class ShapeFollowsPlacement : public phystest::PhysicsTest,
                              public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ShapeFollowsPlacement, AfterACodeMove) {
    const PlacementCase& c = GetParam();
    eng::Object& parent = object("Parent", {0, 0});
    // Both objects start at the origin with no turn or scale of their own, so the probe points can
    // be worked out from the change alone.
    eng::Object& o = object("Shape", {0, 0}, &parent);
    if (c.circle) {
        o.addComponent<eng::CircleCollider2D>();
    } else {
        o.addComponent<eng::BoxCollider2D>();
    }
    // Without this frame the change could come before the first build, and the test wouldn't show
    // that an existing shape is updated.
    frames(1);  // built where it started
    c.change(o, parent);

    // The scene holds a single collider, so exactly one hit also rules out a stale shape left
    // beside the new one.
    auto under = [&](Vec2 p) { return world().overlapPointAll(p).size() == 1; };
    EXPECT_TRUE(under(c.inside));
    EXPECT_FALSE(under(c.outside));
    // The first check ran before any step; this one makes sure that a step doesn't put the shape
    // back.
    frames(1);
    EXPECT_TRUE(under(c.inside));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeFollowsPlacement,
    ::testing::Values(PlacementCase{"Moved",
                                    false,
                                    [](eng::Object& o, eng::Object&) {
                                        // The unit box now spans x from 2.5 to 3.5: 3.4 is inside
                                        // and the old centre at 0 is not.
                                        o.transform().setPosition({3, 0});
                                    },
                                    {3.4f, 0},
                                    {0, 0}},
                      PlacementCase{"Scaled",
                                    false,
                                    [](eng::Object& o, eng::Object&) {
                                        // Twice as wide, the box reaches x = 1, so 0.9 is inside.
                                        // Its height is unchanged and ends at 0.5, below 0.6.
                                        o.transform().setLocalScale({2, 1, 1});
                                    },
                                    {0.9f, 0},
                                    {0, 0.6f}},
                      PlacementCase{"Turned",
                                    false,
                                    [](eng::Object& o, eng::Object&) {
                                        // A turned unit box reaches 0.707 along the axes, so 0.65
                                        // is inside although the unturned box ended at 0.5. The
                                        // point (0.45, 0.45) lay in the old corner, but 0.45 +
                                        // 0.45 = 0.9 is beyond 0.707.
                                        o.transform().setEulerAngles({0, 0, 45});
                                    },
                                    {0.65f, 0},
                                    {0.45f, 0.45f}},
                      PlacementCase{"ParentScaledAndMoved",
                                    false,
                                    [](eng::Object& o, eng::Object& parent) {
                                        // The parent's scale applies to the child's offset as well
                                        // as its size. The centre goes to 1 * 3 = 3 and the half
                                        // width to 1.5, so the box spans 1.5 to 4.5 in x.
                                        o.transform().setLocalPosition({1, 0, 0});
                                        parent.transform().setLocalScale({3, 3, 1});
                                    },
                                    {4.4f, 1.4f},
                                    {1.4f, 0}},
                      PlacementCase{"MirroredWithOffset",
                                    false,
                                    [](eng::Object& o, eng::Object&) {
                                        // Half a turn about y carries the offset from x = 1 to x =
                                        // -1, so the box spans -1.5 to -0.5.
                                        o.getComponent<eng::Collider2D>()->setOffset({1, 0});
                                        o.transform().setEulerAngles({0, 180, 0});
                                    },
                                    {-1, 0},
                                    {1, 0}},
                      PlacementCase{"CircleTakesTheLargerScale",
                                    true,
                                    [](eng::Object& o, eng::Object&) {
                                        // A circle can't become an ellipse, so the larger scale
                                        // sets the radius: 0.5 * 2 = 1, along x too, where the
                                        // scale is 1.
                                        o.transform().setLocalScale({1, 2, 1});
                                    },
                                    {0.9f, 0},
                                    {1.1f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

using PlacementTest = phystest::PhysicsTest;

TEST_F(PlacementTest, TheNearestBodyAboveCarriesACollider) {
    auto& outer = body("Outer", {0, 10}, RigidbodyType2D::Dynamic);
    // Middle has a body of its own and sits between Outer and Leaf. Loose hangs directly under
    // Outer with no body between.
    eng::Object& middle = object("Middle", {0, 10}, &outer.object());
    auto& inner = middle.addComponent<eng::Rigidbody2D>();
    auto& leaf = object("Leaf", {1, 10}, &middle).addComponent<eng::BoxCollider2D>();
    auto& loose = object("Loose", {-1, 10}, &outer.object()).addComponent<eng::BoxCollider2D>();
    frames(1);
    EXPECT_EQ(leaf.attachedRigidbody(), &inner);
    EXPECT_EQ(loose.attachedRigidbody(), &outer);
    EXPECT_EQ(outer.attachedColliders().size(), 2u);  // its own box and Loose

    // Without its body, Middle's colliders go to the next body up.
    inner.setEnabled(false);
    frames(1);
    EXPECT_EQ(leaf.attachedRigidbody(), &outer);
    // Outer's own box, Loose, and now Leaf.
    EXPECT_EQ(outer.attachedColliders().size(), 3u);
}

TEST_F(PlacementTest, AColliderWithoutABodyJoinsOneAddedAboveIt) {
    eng::Object& holder = object("Holder", {0, 5});
    auto& box = object("Box", {0, 5}, &holder).addComponent<eng::BoxCollider2D>();
    // With no body above it the box is static, so it must still be at height 5 after these frames.
    frames(5);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_NEAR(box.bounds()->center().y, 5, 1e-4f);

    // The box existed before this body, so attaching can't depend on the order in which the
    // components were added.
    auto& rb = holder.addComponent<eng::Rigidbody2D>();
    frames(10);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_LT(box.bounds()->center().y, 4.9f);  // falling with it
    // The collider and its transform have to move together, although it is the parent's body that
    // falls.
    EXPECT_NEAR(box.bounds()->center().y, box.transform().position().y, 1e-4f);
}

TEST_F(PlacementTest, BodiesWriteTheirPlacementBackThroughTheirParents) {
    eng::Object& parent = object("Parent", {10, 0});
    // The parent's turn and scale make world and local placement differ: the child's world offset
    // (0, 4) is (2, 0) locally. A write-back that stored world values as local ones would put it
    // elsewhere.
    parent.transform().setEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    eng::Object& child = object("Child", {10, 4}, &parent);
    // Sets a depth, which a 2D body doesn't carry and so mustn't overwrite.
    child.transform().setPosition({10, 4, 7});
    auto& rb = child.addComponent<eng::Rigidbody2D>();
    child.addComponent<eng::BoxCollider2D>();
    rb.setAngularVelocity(90);
    // Without drag or gravity the results are exact: 50 frames make one second, so the spin adds
    // 90 degrees and the velocity moves x from 10 to 11.
    rb.setAngularDrag(0);
    rb.setVelocity({1, 0});
    rb.setGravityScale(0);
    frames(50);

    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, rb.position().x, 1e-4f);
    EXPECT_NEAR(p.y, rb.position().y, 1e-4f);
    EXPECT_NEAR(p.z, 7, 1e-4f);  // the depth stays
    EXPECT_NEAR(rb.position().x, 11, 1e-3f);
    // World turn: the parent's 90 degrees and the body's own 90 degrees from the spin.
    EXPECT_NEAR(child.transform().eulerAngles().z, 180, 0.05f);
    EXPECT_NEAR(rb.rotation(), 180, 0.05f);
}

TEST_F(PlacementTest, AMirroredBodyTurnsItsObjectTheWayTheBodyTurns) {
    auto& rb = body("Mirrored", {0, 0}, RigidbodyType2D::Dynamic);
    // Half a turn about y makes the object's x axis point to the left, which the body sees as a
    // rotation of 180 degrees.
    rb.object().transform().setEulerAngles({0, 180, 0});
    rb.setGravityScale(0);
    rb.setAngularDrag(0);
    rb.setAngularVelocity(45);
    frames(50);
    // The object's x axis points where the body's does.
    const Vec3 x = rb.object().transform().right();
    // atan2 answers between -180 and 180 while the body's rotation keeps counting, so it is
    // wrapped first: 225 - 360 * round(0.625) = -135.
    EXPECT_NEAR(std::atan2(x.y, x.x) * eng::RAD_TO_DEG,
                rb.rotation() - 360 * std::round(rb.rotation() / 360), 0.05f);
    EXPECT_NEAR(rb.rotation(), 180 + 45, 0.05f);
}

TEST_F(PlacementTest, RebuildingAShapeEveryFrameKeepsItsContact) {
    auto& zoneLog = staticBox("Zone", {0, 0}, {4, 4}, true).object().addComponent<ContactLog>();
    // Kinematic, so the body stays in the zone instead of falling out of it.
    auto& rb = body("Holder", {0, 0}, RigidbodyType2D::Kinematic, {0.2f, 0.2f});
    eng::Object& arm = object("Arm", {1, 0}, &rb.object());
    auto& polygon = arm.addComponent<eng::PolygonCollider2D>();
    for (int i = 0; i < 20; ++i) {
        // Both the placement and the points change in each round, which forces a new shape while
        // the old one is touching. Arm reaches at most x = 1.69, inside the zone's edge at 2, so
        // an exit or a second enter could come only from the rebuild.
        arm.transform().setLocalPosition({1.0f + 0.01f * static_cast<float>(i), 0, 0});
        polygon.setPoints({{0, 0}, {0.5f, 0}, {0.5f, 0.5f + 0.01f * static_cast<float>(i)}});
        frames(1);
    }
    // Both colliders enter in the same step, and their order isn't part of the promise.
    EXPECT_THAT(zoneLog.lines,
                ::testing::UnorderedElementsAre("TriggerEnter Holder", "TriggerEnter Arm"));
}

TEST_F(PlacementTest, AConcavePolygonIsSplitAndKeepsItsNotch) {
    // An L: the notch at (0.75, 0.75) is outside.
    eng::Object& o = object("L", {0, 0});
    o.addComponent<eng::PolygonCollider2D>().setPoints(
        {{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}});
    // The first point lies in the upright arm, the next in the foot. No frame runs before these
    // queries.
    EXPECT_EQ(world().overlapPointAll({0.25f, 0.75f}).size(), 1u);
    EXPECT_EQ(world().overlapPointAll({0.75f, 0.25f}).size(), 1u);
    EXPECT_TRUE(world().overlapPointAll({0.75f, 0.75f}).empty());
}

TEST_F(PlacementTest, AShapeScaledToNothingTouchesNothingUntilItGrows) {
    auto& box = staticBox("Seed", {0, 0}, {1, 1});
    box.transform().setLocalScale({0, 0, 1});
    // A shape without area has no bounds at all, as opposed to an empty box at the origin.
    EXPECT_FALSE(box.bounds().has_value());
    EXPECT_TRUE(world().overlapPointAll({0, 0}).empty());
    box.transform().setLocalScale({1, 1, 1});
    // The collider component survived its time without a shape, and restoring the scale is enough
    // to bring it back.
    EXPECT_EQ(world().overlapPointAll({0, 0}).size(), 1u);
}

}  // namespace
