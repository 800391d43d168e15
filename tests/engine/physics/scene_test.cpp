// Physics components made from scene files, and the physics settings of the product.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/spring_joint2d.h"
#include "physics_fixture.h"

namespace {

using PhysicsSceneTest = phystest::PhysicsTest;

TEST_F(PhysicsSceneTest, ASceneFileMakesBodiesCollidersAndJointsWithTheirSettings) {
    // The objects are looked up straight after this, without a frame between, so the scene has to
    // be in place when the call returns.
    ASSERT_TRUE(engine.loadSceneNow("Physics"));
    eng::Object& ball = *engine.findObject("Ball");
    auto& rb = *ball.getComponent<eng::Rigidbody2D>();
    EXPECT_EQ(rb.mass(), 2);
    EXPECT_EQ(rb.gravityScale(), 0.5f);
    EXPECT_TRUE(rb.freezeRotation());
    auto& circle = *ball.getComponent<eng::CircleCollider2D>();
    EXPECT_EQ(circle.radius(), 0.25f);
    EXPECT_EQ(circle.offset(), (eng::Vec2{0, 0.1f}));
    EXPECT_EQ(circle.bounciness(), 0.5f);
    auto& joint = *ball.getComponent<eng::SpringJoint2D>();
    // The reference in the file must lead to the very component on the anchor, not just to some
    // body with equal settings.
    EXPECT_EQ(joint.connectedBody(), engine.findObject("Anchor")->getComponent<eng::Rigidbody2D>());
    auto* tile = engine.findObject("Tile")->getComponent<eng::PolygonCollider2D>();
    EXPECT_TRUE(tile->isTrigger());
    // The number of corners checks that the point list was read, as the count of 3 does for the
    // line below.
    EXPECT_EQ(tile->points().size(), 3u);
    EXPECT_EQ(engine.findObject("Line")->getComponent<eng::EdgeCollider2D>()->pointCount(), 3);
    EXPECT_EQ(engine.findObject("Anchor")->getComponent<eng::Rigidbody2D>()->bodyType(),
              eng::RigidbodyType2D::Static);

    // The ball hangs on its rod below the anchor; the others are where the file put them.
    frames(100);
    // Checked after two seconds of simulation, so that it tests the joint holding the ball against
    // gravity and not only the place it was loaded at.
    EXPECT_NEAR(rb.position().y, 4.5f, 0.02f);
    // Compared by pointer: the shape found in the world must belong to the component made from the
    // file.
    EXPECT_EQ(world().overlapPointAll({3.2f, 1.2f}).front(), tile);
    // Cast downwards from above, so nearest first means Line before Ground. The exact count also
    // shows that nothing else stands in this column.
    const auto hits = world().raycastAll({0.5f, 5}, {0, -1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->object().name(), "Line");
    EXPECT_EQ(hits[1].collider->object().name(), "Ground");
}

// Makes its own engine instead of using the fixture, whose engine is already tied to another
// content root.
TEST(PhysicsSettings, GravityComesFromTheProjectFile) {
    eng::Engine engine(
        {.contentRoot = TAVRO_TEST_DIR "/engine/physics/fixtures/low_gravity", .randomSeed = 1});
    eng::Object& o = engine.createObject("Faller");
    // No collider is added: a body alone must fall too.
    auto& rb = o.addComponent<eng::Rigidbody2D>();
    // Checks the setting as read, while the fall below checks that the steps really use it.
    EXPECT_EQ(eng::PhysicsWorld::of(engine).gravity(), (eng::Vec2{0, -5}));
    // Fifty steps of 0.02 s are one second, so the speed must come to 5.
    for (int i = 0; i < 50; ++i) engine.step(0.02f);
    EXPECT_NEAR(rb.velocity().y, -5, 0.01f);
}

}  // namespace
