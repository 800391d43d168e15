// Ray casts, point queries, touching and sleeping.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/physics/edge_collider2d.h"
#include "physics_fixture.h"

namespace {

using eng::RigidbodyType2D;
using eng::Vec2;

class QueryTest : public phystest::PhysicsTest {
protected:
    // Keeps the order of the hits, so a comparison of names also checks the sorting.
    static std::vector<std::string> names(const std::vector<eng::RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->object().name());
        return out;
    }
    static std::vector<std::string> names(const std::vector<eng::Collider2D*>& colliders) {
        std::vector<std::string> out;
        for (const auto* c : colliders) out.push_back(c->object().name());
        return out;
    }
    // A row of boxes along x: Far, Trigger, Near, Off (disabled) and Hidden (inactive).
    void row() {
        // Made farthest first, so that the order of creation cannot pass for the order along a ray
        // going right.
        staticBox("Far", {8, 0}, {1, 1});
        staticBox("Trigger", {5, 0}, {1, 1}, true);
        staticBox("Near", {2, 0}, {1, 1});
        // This box and the next lie on the row between the others, so they would appear in the
        // results if disabled or inactive colliders were not left out.
        staticBox("Off", {3.5f, 0}, {1, 1}).setEnabled(false);
        staticBox("Hidden", {6.5f, 0}, {1, 1}).object().setActive(false);
    }
};

TEST_F(QueryTest, ARayFindsEveryColliderOnItNearestFirstTriggersIncluded) {
    row();
    const auto hits = world().raycastAll({0, 0}, {1, 0});
    ASSERT_EQ(names(hits), (std::vector<std::string>{"Near", "Trigger", "Far"}));
    // Near is 1 wide around x = 2, so the ray enters its left face at 1.5, and the normal there
    // points back at the origin. Far, around 8, is entered at 7.5 in the same way.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 7.5f, 1e-4f);
}

struct RayCase {
    const char* name;
    Vec2 origin, direction;
    // The reach of the ray in world units, not in multiples of the direction's length.
    float distance;
    std::vector<std::string> hits;
};

class RayCases : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, HitWhatTheyReach) {
    row();
    EXPECT_EQ(
        names(world().raycastAll(GetParam().origin, GetParam().direction, GetParam().distance)),
        GetParam().hits);
}

constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

// Limited reaches the faces at 1.5 and 4.5 but not the one at 7.5. Backwards has a direction of
// length 3, so it need not be a unit vector. StartingInside counts the collider around the origin.
// A ray without direction or length acts as a point query at its origin. Missing passes at y = 2,
// above boxes that end at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayCases,
    ::testing::Values(RayCase{"Limited", {0, 0}, {1, 0}, 5, {"Near", "Trigger"}},
                      RayCase{"Backwards", {10, 0}, {-3, 0}, UNLIMITED, {"Far", "Trigger", "Near"}},
                      RayCase{"StartingInside", {5, 0}, {1, 0}, UNLIMITED, {"Trigger", "Far"}},
                      RayCase{"WithoutDirection", {2.2f, 0.3f}, {0, 0}, UNLIMITED, {"Near"}},
                      RayCase{"WithoutLength", {8, 0}, {1, 0}, 0, {"Far"}},
                      RayCase{"Missing", {0, 2}, {1, 0}, UNLIMITED, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, APointQueryFindsEveryColliderUnderItInTheOrderTheyCameAlive) {
    staticBox("Back", {0, 0}, {4, 4});
    staticBox("Zone", {0.5f, 0}, {2, 2}, true);
    auto& circle = object("Ball", {0, 0.2f}).addComponent<eng::CircleCollider2D>();
    object("Line", {0, 0}).addComponent<eng::EdgeCollider2D>();  // no inside
    auto& sleeper = body("Sleeper", {0, 0}, RigidbodyType2D::Static);
    // The body stays in place but its collider must not be found until it is simulated again.
    sleeper.setSimulated(false);
    staticBox("Elsewhere", {10, 0}, {1, 1});

    EXPECT_EQ(names(world().overlapPointAll({0, 0})),
              (std::vector<std::string>{"Back", "Zone", "Ball"}));
    circle.setEnabled(false);
    EXPECT_EQ(names(world().overlapPointAll({0, 0})), (std::vector<std::string>{"Back", "Zone"}));
    circle.setEnabled(true);  // keeps its place in the order
    sleeper.setSimulated(true);
    EXPECT_EQ(names(world().overlapPointAll({0, 0})),
              (std::vector<std::string>{"Back", "Zone", "Ball", "Sleeper"}));
    // The circle is centred at y = 0.2 with radius 0.5, so its top is at 0.7, between the two
    // points asked for.
    EXPECT_TRUE(circle.overlapPoint({0, 0.6f}));
    EXPECT_FALSE(circle.overlapPoint({0, 0.8f}));
}

TEST_F(QueryTest, CollidersSwitchedOffAndOnEachStandWhereTheirOwnObjectIs) {
    // Colliders without a rigidbody share a static body per object, made with the first
    // and given up with the last: switching them hands such bodies from object to object.
    auto& low = staticBox("Left", {0, 0}, {1, 1});
    // A second box on the same object, lifted by 3, so that a query can tell which of the two is
    // on: (0, 0) for low, (0, 3) for high.
    auto& high = low.object().addComponent<eng::BoxCollider2D>();
    high.setSize({1, 1});
    high.setOffset({0, 3});
    auto& right = staticBox("Right", {10, 0}, {1, 1});
    // The order matters: Right gives up its body, then Left's last collider gives up the other,
    // and only then does Right need one again. Whichever body it gets, it must stand at 10 and not
    // where Left was.
    right.setEnabled(false);
    low.setEnabled(false);
    high.setEnabled(false);
    right.setEnabled(true);
    EXPECT_EQ(names(world().overlapPointAll({10, 0})), (std::vector<std::string>{"Right"}));
    EXPECT_TRUE(world().overlapPointAll({0, 0}).empty());
    EXPECT_TRUE(world().overlapPointAll({0, 3}).empty());

    low.setEnabled(true);
    EXPECT_EQ(names(world().overlapPointAll({0, 0})), (std::vector<std::string>{"Left"}));
    // Switching one collider on must not bring back its neighbour on the same object.
    EXPECT_TRUE(world().overlapPointAll({0, 3}).empty());
    high.setEnabled(true);
    low.setEnabled(false);  // the object keeps its body for the other collider
    EXPECT_EQ(names(world().overlapPointAll({0, 3})), (std::vector<std::string>{"Left"}));
    EXPECT_TRUE(world().overlapPointAll({0, 0}).empty());

    right.setEnabled(false);
    right.setEnabled(true);
    // Both objects move after the bodies have changed hands. If a body still followed its former
    // object, Left and Right would turn up at each other's places.
    right.object().transform().setPosition({12, 0});
    low.object().transform().setPosition({-5, 0});
    // Moves by code are checked after a frame, in which the bodies take up the new places.
    frames(1);
    EXPECT_EQ(names(world().overlapPointAll({12, 0})), (std::vector<std::string>{"Right"}));
    EXPECT_TRUE(world().overlapPointAll({10, 0}).empty());
    // Only the lifted collider of Left is on, so it is looked for at the object's new x with the
    // offset of 3 added.
    EXPECT_EQ(names(world().overlapPointAll({-5, 3})), (std::vector<std::string>{"Left"}));
    EXPECT_TRUE(world().overlapPointAll({0, 3}).empty());
}

TEST_F(QueryTest, ABodyAtRestFallsAsleepTouchingWhatItRestsOn) {
    auto& ground = staticBox("Ground", {0, 0}, {10, 1});
    // Out of the cube's reach, so that isTouching is also seen to answer no.
    auto& finish = staticBox("Finish", {5, 3}, {1, 1});
    auto& cube = body("Cube", {0, 3}, RigidbodyType2D::Dynamic);
    // The cube has 2 units to fall, from its underside at 2.5 to the ground's top at 0.5, which
    // takes about 0.64 s. Ten frames are 0.2 s, so it is still in the air. The 150 that follow
    // leave time to land, settle and fall asleep.
    frames(10);
    EXPECT_FALSE(cube.isAsleep());
    frames(150);
    EXPECT_TRUE(cube.isAsleep());
    EXPECT_TRUE(cube.isTouching(ground));
    EXPECT_FALSE(cube.isTouching(finish));

    // Taken away by code, it is awake again and touches nothing.
    cube.object().transform().setPosition({0, 20});
    frames(1);
    EXPECT_FALSE(cube.isAsleep());
    EXPECT_FALSE(cube.isTouching(ground));
}

TEST_F(QueryTest, BoundsCoverTheShapeWhereItIsNow) {
    auto& box = staticBox("Box", {1, 2}, {2, 1});
    box.setOffset({0.5f, 0});
    const auto b = box.bounds();
    ASSERT_TRUE(b.has_value());
    // The object's x of 1 plus the offset of 0.5.
    EXPECT_NEAR(b->center().x, 1.5f, 1e-3f);
    EXPECT_NEAR(b->center().y, 2, 1e-3f);
    // Box2D keeps a thin skin round polygons.
    EXPECT_NEAR(b->size().x, 2, 0.03f);
    // A disabled collider has no shape in the world, so there are no bounds to give, not even
    // empty ones.
    box.setEnabled(false);
    EXPECT_FALSE(box.bounds().has_value());
}

}  // namespace
