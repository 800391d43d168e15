// Trigger contacts between colliders of which neither is dynamic, which Box2D never pairs.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/object.h"
#include "engine/physics/edge_collider2d.h"
#include "physics_fixture.h"

namespace {

using eng::RigidbodyType2D;
using phystest::ContactLog;
using Lines = std::vector<std::string>;

// One side of a crossing. Whether contacts are heard depends on both sides together, so the cases
// below pair these freely.
struct Side {
    std::optional<RigidbodyType2D> body;  // none: a collider without a body
    bool trigger;
};

struct CrossingCase {
    const char* name;
    Side mover, still;
    // When true, the mover must have a rigidbody, since the test fetches it and sets its velocity.
    bool byVelocity;  // moved by its kinematic velocity rather than by code
    bool meets;
};

class Crossing : public phystest::PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {
protected:
    // The box keeps its default size in each case, so the cases differ only in body and trigger.
    // Returns the object so that the test can add a log to it.
    eng::Object& make(const std::string& name, eng::Vec2 at, const Side& side) {
        eng::Object& o = object(name, at);
        if (side.body) o.addComponent<eng::Rigidbody2D>().setBodyType(*side.body);
        o.addComponent<eng::BoxCollider2D>().setTrigger(side.trigger);
        return o;
    }
};

TEST_P(Crossing, MeetsOnlyWhenOneSideIsABodyAndOneATrigger) {
    const CrossingCase& c = GetParam();
    eng::Object& mover = make("Mover", {-4, 0}, c.mover);
    // Both logs are in place before the first frame, so the first meeting cannot go unheard.
    auto& stillLog = make("Still", {0, 0}, c.still).addComponent<ContactLog>();
    auto& moverLog = mover.addComponent<ContactLog>();

    // Across and back again: two meetings.
    for (float direction : {1.0f, -1.0f}) {
        // Set once per leg and kept by the body: 12.5 units a second over a step of 0.02 s is 0.25
        // units, the same stride as the move by code below. Thirty-two strides are 8 units, from
        // -4 to 4, right across the still box at 0.
        if (c.byVelocity)
            mover.getComponent<eng::Rigidbody2D>()->setVelocity({12.5f * direction, 0});
        for (int i = 0; i < 32; ++i) {
            // Moved before the frame, so the step that follows already sees the new place.
            if (!c.byVelocity) mover.transform().translate({0.25f * direction, 0});
            frames(1);
        }
    }
    // The legs of +8 and -8 units must cancel. A drift here would mean that the mover did not
    // cover the path the meetings are counted on.
    EXPECT_NEAR(mover.transform().position().x, -4, 1e-3f);

    // The names are of the other collider's object, so these are the lines of the still side.
    const Lines met{"TriggerEnter Mover", "TriggerExit Mover", "TriggerEnter Mover",
                    "TriggerExit Mover"};
    // Compares order as well as number: a missed exit, or an enter repeated on each frame of
    // overlap, would fail.
    EXPECT_EQ(stillLog.lines, c.meets ? met : Lines{});
    // The mover's lines name Still instead, so only the count is compared: each event must be told
    // to both sides.
    EXPECT_EQ(moverLog.lines.size(), stillLog.lines.size());
}

constexpr auto KINEMATIC = RigidbodyType2D::Kinematic;
constexpr auto STATIC = RigidbodyType2D::Static;

// In the five meeting rows at least one side has a body, kinematic or static, and at least one is
// a trigger. The last two rows each drop one condition: TwoBodilessColliders has a trigger but no
// body, TwoKinematicSolids has bodies but no trigger. Both expect silence.
INSTANTIATE_TEST_SUITE_P(
    Physics, Crossing,
    ::testing::Values(
        CrossingCase{"KinematicTriggerOverBodilessSolid",
                     {KINEMATIC, true},
                     {std::nullopt, false},
                     false,
                     true},
        CrossingCase{"KinematicSolidThroughBodilessTrigger",
                     {KINEMATIC, false},
                     {std::nullopt, true},
                     false,
                     true},
        CrossingCase{"KinematicTriggerThroughKinematicSolid",
                     {KINEMATIC, true},
                     {KINEMATIC, false},
                     false,
                     true},
        CrossingCase{"BodilessSolidMovedThroughStaticTrigger",
                     {std::nullopt, false},
                     {STATIC, true},
                     false,
                     true},
        CrossingCase{"KinematicTriggerDrivenByVelocity",
                     {KINEMATIC, true},
                     {std::nullopt, true},
                     true,
                     true},
        CrossingCase{
            "TwoBodilessColliders", {std::nullopt, true}, {std::nullopt, false}, false, false},
        CrossingCase{"TwoKinematicSolids", {KINEMATIC, false}, {KINEMATIC, false}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

using OverlapPassTest = phystest::PhysicsTest;

TEST_F(OverlapPassTest, AGrowingEdgeChainOnAKinematicBodyEntersTheTriggersItReaches) {
    // A line drawn point by point, as in the fishing game.
    eng::Object& line = object("lineHolder0", {0, 0});
    // The fish has no body of its own, so this one supplies the body that the pair needs.
    line.addComponent<eng::Rigidbody2D>().setBodyType(KINEMATIC);
    auto& edge = line.addComponent<eng::EdgeCollider2D>();
    edge.setTrigger(true);
    eng::Object& fish = object("Fish", {3.2f, 1});
    fish.addComponent<eng::CircleCollider2D>().setTrigger(true);
    auto& fishLog = fish.addComponent<ContactLog>();

    // Holds one point before the loop, so the first chain handed over has two points and thus a
    // segment.
    std::vector<eng::Vec2> points{{0, 0}};
    for (int i = 1; i <= 8; ++i) {
        // The points lie on a straight line: (2.5, 1) is the fifth, 0.7 from the circle's centre,
        // and (3, 1.2) the sixth, about 0.28 from it.
        points.push_back({0.5f * static_cast<float>(i), 0.2f * static_cast<float>(i)});
        // The whole list is handed over again for each point. Replacing the chain must not restart
        // a contact that goes on: at points 7 and 8 the line still crosses the circle and the log
        // must stay at one enter.
        edge.setPoints(points);
        frames(1);
        // The circle of radius 0.5 around (3.2, 1) is first reached by the segment ending at
        // (3, 1.2).
        EXPECT_EQ(fishLog.lines.size(), i >= 6 ? 1u : 0u) << "after point " << i;
    }
    EXPECT_EQ(fishLog.lines, (Lines{"TriggerEnter lineHolder0"}));

    // The line goes: its object is destroyed at the end of the frame, and nobody hears of
    // the contact ending.
    engine.destroy(line);
    // The first frame carries out the destruction at its end; the second gives a late exit the
    // chance to show up.
    frames(2);
    EXPECT_EQ(fishLog.lines, (Lines{"TriggerEnter lineHolder0"}));
}

TEST_F(OverlapPassTest, AStaticTriggerRotatedByCodeEntersWhatItSweepsOver) {
    // A bat turned by dragging: a long thin trigger on a kinematic body.
    auto& bat = body("Bat", {0, 0}, KINEMATIC, {4, 0.2f}, true);
    // A solid box without a body, spanning x from -0.25 to 0.25 and y from 1.25 to 1.75, within
    // reach of the bat's half length of 2.
    auto& maskLog =
        staticBox("mask_left", {0, 1.5f}, {0.5f, 0.5f}).object().addComponent<ContactLog>();
    // The bat is 0.1 thick on each side of its axis. At 70 degrees the axis passes about 0.19 from
    // the box's nearest corner, at 80 about 0.03, so it overlaps at 80, 90 and 100 and is clear
    // again by 110. The sweep goes on to 120 so that the exit is heard too.
    for (int degrees = 0; degrees <= 120; degrees += 10) {
        bat.object().transform().setEulerAngles({0, 0, static_cast<float>(degrees)});
        frames(1);
    }
    EXPECT_EQ(maskLog.lines, (Lines{"TriggerEnter Bat", "TriggerExit Bat"}));
}

}  // namespace
