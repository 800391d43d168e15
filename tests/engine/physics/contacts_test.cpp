// Contacts are delivered after the fixed step, once per pair and state change, to every
// listening component of both objects.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "physics_fixture.h"

namespace {

using eng::RigidbodyType2D;
using phystest::ContactLog;
using Lines = std::vector<std::string>;

// Lets small scenes run for a fixed number of frames and compares what ContactLog components heard
// with the exact lines expected. A line names the kind of contact, enter or exit, and the other
// object, so comparing whole lists also catches duplicates and missing events. The first tests
// cover pairs that meet and part, and pairs changed from outside by destroying, disabling or
// switching to a trigger. The later ones use a Catcher, which changes bodies, parents or objects
// from inside its own enter handler, while contacts are still being delivered.
struct KindCase {
    const char* name;
    bool groundIsTrigger;
    bool fallerIsTrigger;
    const char* kind;  // "Trigger" or "Collision"
};

class ContactKinds : public phystest::PhysicsTest,
                     public ::testing::WithParamInterface<KindCase> {};

TEST_P(ContactKinds, OneEnterAndOneExitOfOneKindReachBothObjects) {
    const KindCase& k = GetParam();
    // Ground is 1 high and centred at 0, so its top is at 0.5. The faller's underside starts at
    // 1.5, which leaves a gap of 1, and the contact begins during the run instead of at the start.
    auto& groundLog =
        staticBox("Ground", {0, 0}, {10, 1}, k.groundIsTrigger).object().addComponent<ContactLog>();
    auto& faller = body("Faller", {0, 2}, RigidbodyType2D::Dynamic, {1, 1}, k.fallerIsTrigger);
    auto& fallerLog = faller.object().addComponent<ContactLog>();
    // A second listener on the same object hears the same.
    auto& secondLog = faller.object().addComponent<ContactLog>();

    frames(60);  // lands on the ground, or falls through a trigger
    // On solid ground the faller would rest for good, so it is moved away to end the contact. In
    // the trigger cases there must still be one exit in total, whether it came from falling
    // through or from this move.
    faller.object().transform().setPosition({0, 10});
    frames(2);

    const std::string kind = k.kind;
    EXPECT_EQ(groundLog.lines, (Lines{kind + "Enter Faller", kind + "Exit Faller"}));
    EXPECT_EQ(fallerLog.lines, (Lines{kind + "Enter Ground", kind + "Exit Ground"}));
    EXPECT_EQ(secondLog.lines, fallerLog.lines);
    // One entry for each delivered contact, the enter and the exit.
    EXPECT_EQ(fallerLog.placedAsBody, (std::vector<bool>{true, true}));
}

// All four combinations: a trigger on either side is enough to make the contact a trigger contact
// for both objects.
INSTANTIATE_TEST_SUITE_P(Physics, ContactKinds,
                         ::testing::Values(KindCase{"Solid", false, false, "Collision"},
                                           KindCase{"GroundTrigger", true, false, "Trigger"},
                                           KindCase{"FallerTrigger", false, true, "Trigger"},
                                           KindCase{"BothTriggers", true, true, "Trigger"}),
                         [](const auto& info) { return std::string(info.param.name); });

using ContactTest = phystest::PhysicsTest;

TEST_F(ContactTest, ACollisionTellsEachSideAboutTheOther) {
    auto& ground = staticBox("Ground", {0, 0}, {10, 1});
    auto& groundLog = ground.object().addComponent<ContactLog>();
    auto& faller = body("Faller", {0, 2}, RigidbodyType2D::Dynamic);
    auto& fallerLog = faller.object().addComponent<ContactLog>();
    frames(40);

    // The faller goes on resting on the ground within these frames, and the lasting contact adds
    // no further lines.
    ASSERT_EQ(fallerLog.lines, (Lines{"CollisionEnter Ground"}));
    const eng::Collision2D& seenByFaller = fallerLog.lastCollision;
    EXPECT_EQ(seenByFaller.collider, &ground);
    EXPECT_EQ(seenByFaller.ownCollider, faller.object().getComponent<eng::Collider2D>());
    // Ground is a collider without a body, so there is none to report. The ground's own view below
    // does get the faller's body.
    EXPECT_EQ(seenByFaller.rigidbody(), nullptr);
    EXPECT_EQ(seenByFaller.contactCount, 2);                      // a box flat on a box
    EXPECT_NEAR(seenByFaller.contacts[0].normal.y, 1.0f, 1e-4f);  // away from the ground
    // The top of the ground: centre 0 plus half its height of 1.
    EXPECT_NEAR(seenByFaller.contacts[0].point.y, 0.5f, 0.05f);
    // The ground stands still and the faller comes down: seen from the faller, upwards.
    EXPECT_GT(seenByFaller.relativeVelocity.y, 3.0f);

    const eng::Collision2D& seenByGround = groundLog.lastCollision;
    EXPECT_EQ(seenByGround.rigidbody(), &faller);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_LT(seenByGround.relativeVelocity.y, -3.0f);
    // isTouching can be asked of a body or of a collider, and gives the same answer from either
    // side.
    EXPECT_TRUE(faller.isTouching(ground));
    EXPECT_TRUE(ground.isTouching(*faller.object().getComponent<eng::Collider2D>()));
}

TEST_F(ContactTest, NothingIsDeliveredForADestroyedObject) {
    auto& groundLog = staticBox("Ground", {0, 0}, {10, 1}).object().addComponent<ContactLog>();
    auto& faller = body("Faller", {0, 2}, RigidbodyType2D::Dynamic);
    frames(40);
    ASSERT_EQ(groundLog.lines, (Lines{"CollisionEnter Faller"}));

    // Destroying ends the contact without an exit, so the ground's log must stay as it was before.
    engine.destroy(faller.object());
    frames(3);
    EXPECT_EQ(groundLog.lines, (Lines{"CollisionEnter Faller"}));
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsForBothSides) {
    auto& ground = staticBox("Ground", {0, 0}, {10, 1});
    auto& groundLog = ground.object().addComponent<ContactLog>();
    auto& fallerLog =
        body("Faller", {0, 2}, RigidbodyType2D::Dynamic).object().addComponent<ContactLog>();
    frames(40);

    // Unlike destroying, disabling leaves both objects alive to be told, so each side gets its
    // exit within the next frame.
    ground.setEnabled(false);
    frames(1);
    EXPECT_EQ(groundLog.lines, (Lines{"CollisionEnter Faller", "CollisionExit Faller"}));
    EXPECT_EQ(fallerLog.lines, (Lines{"CollisionEnter Ground", "CollisionExit Ground"}));
}

TEST_F(ContactTest, TurningASolidIntoATriggerEndsTheCollisionAndStartsATriggerContact) {
    auto& ground = staticBox("Ground", {0, 0}, {10, 1});
    auto& groundLog = ground.object().addComponent<ContactLog>();
    body("Faller", {0, 2}, RigidbodyType2D::Dynamic);
    frames(40);

    ground.setTrigger(true);
    // A single frame carries both changes, and the collision's exit comes before the trigger's
    // enter.
    frames(1);
    EXPECT_EQ(groundLog.lines,
              (Lines{"CollisionEnter Faller", "CollisionExit Faller", "TriggerEnter Faller"}));
}

// Acts on the contacts it hears, the way game handlers do.
class Catcher : public eng::Component, public eng::ContactListener2D {
public:
    // What the handler does to its own body or to the other object.
    enum class Action { Freeze, FreezeAndHoldOn, DestroyOther };
    Action action = Action::Freeze;
    int enters = 0;
    int exits = 0;

    void onTriggerEnter2D(eng::Collider2D& other) override {
        ++enters;
        // Both freezing actions use this pointer unchecked, so a Catcher set to one of them needs
        // a Rigidbody2D on the same object. DestroyOther doesn't touch it.
        auto* rb = object().getComponent<eng::Rigidbody2D>();
        switch (action) {
            case Action::Freeze:
                rb->setBodyType(RigidbodyType2D::Kinematic);
                // The fall's speed is cleared as well, so that the body stays at the height where
                // it was caught.
                rb->setVelocity({0, 0});
                break;
            case Action::FreezeAndHoldOn:
                rb->setBodyType(RigidbodyType2D::Kinematic);
                rb->setVelocity({0, 0});
                // Changes the hierarchy while the contact between these same two objects is being
                // delivered.
                object().setParent(&other.object());
                break;
            case Action::DestroyOther:
                eng::destroy(other.object());
                break;
        }
    }
    void onTriggerExit2D(eng::Collider2D&) override { ++exits; }
};

TEST_F(ContactTest, ABodyMadeKinematicByAHandlerKeepsItsContactWithoutANewEnter) {
    auto& ring = staticBox("Ring", {0, 0}, {2, 2}, true);
    auto& tip = body("Tip", {0, 3}, RigidbodyType2D::Dynamic, {0.5f, 0.5f});
    auto& catcher = tip.object().addComponent<Catcher>();
    auto& ringLog = ring.object().addComponent<ContactLog>();
    frames(40);
    ASSERT_EQ(catcher.enters, 1);
    // The ring's top is at 1 and the tip's half height is 0.25, so they first meet with the tip's
    // centre near 1.25. Being below 1.3 shows that it was caught at the edge.
    const float caughtAt = tip.position().y;
    EXPECT_LT(caughtAt, 1.3f);

    frames(20);
    EXPECT_FLOAT_EQ(tip.position().y, caughtAt);
    // Changing the body type must not drop the contact and start it again, which would show up as
    // an exit here and a second enter in the ring's log.
    EXPECT_EQ(catcher.exits, 0);
    EXPECT_TRUE(ring.isTouching(*tip.object().getComponent<eng::Collider2D>()));
    EXPECT_EQ(ringLog.lines, (Lines{"TriggerEnter Tip"}));

    // Dynamic again, it falls out once.
    tip.setBodyType(RigidbodyType2D::Dynamic);
    // The tip starts falling from inside the ring, so leaving gives one exit and no new enter.
    frames(40);
    EXPECT_EQ(ringLog.lines, (Lines{"TriggerEnter Tip", "TriggerExit Tip"}));
    EXPECT_EQ(catcher.enters, 1);
    EXPECT_EQ(catcher.exits, 1);
}

TEST_F(ContactTest, AHandlerCanReparentABodyThatThenFollowsItsNewParent) {
    auto& ring = staticBox("Ring", {0, 0}, {2, 2}, true);
    auto& tip = body("Tip", {0, 3}, RigidbodyType2D::Dynamic, {0.5f, 0.5f});
    tip.object().addComponent<Catcher>().action = Catcher::Action::FreezeAndHoldOn;
    frames(40);
    ASSERT_EQ(tip.object().parent(), &ring.object());
    // The ring is at the origin, so the tip's position is also its offset from the ring.
    const eng::Vec2 offset = tip.position() - eng::Vec2{0, 0};

    // Moving the ring moves the tip's transform through its new parent, and the kinematic body has
    // to take that placement over within one frame.
    ring.object().transform().setPosition({5, -1});
    frames(1);
    EXPECT_NEAR(tip.position().x, 5 + offset.x, 1e-4f);
    EXPECT_NEAR(tip.position().y, -1 + offset.y, 1e-4f);
}

TEST_F(ContactTest, AHandlerDestroyingWhatItMeetsEndsThoseContactsSilently) {
    // Line spans x from -3 to 3 and so covers both boxes, at -2 and 2. They have the same height,
    // so both are met in one step and the first destruction happens while the second contact is
    // waiting.
    auto& line = body("Line", {0, 4}, RigidbodyType2D::Dynamic, {6, 0.2f});
    auto& catcher = line.object().addComponent<Catcher>();
    catcher.action = Catcher::Action::DestroyOther;
    // The three logs write to one journal, which puts their lines in a single order and prefixes
    // each with the listener's name.
    Lines journal;
    line.object().addComponent<ContactLog>().journal = &journal;
    staticBox("Good", {-2, 0}, {1, 1}, true).object().addComponent<ContactLog>().journal = &journal;
    staticBox("Bad", {2, 0}, {1, 1}, true).object().addComponent<ContactLog>().journal = &journal;
    frames(60);

    // Both things were met in the same step; each side heard of it before they went, and
    // nobody hears of them leaving.
    EXPECT_EQ(catcher.enters, 2);
    // The destroy call in Catcher's handler keeps neither Line's own log nor the doomed object's
    // log from hearing the enter. One pair is finished before the next begins.
    EXPECT_EQ(journal, (Lines{"Line: TriggerEnter Good", "Good: TriggerEnter Line",
                              "Line: TriggerEnter Bad", "Bad: TriggerEnter Line"}));
    EXPECT_EQ(engine.findObject("Good"), nullptr);
    EXPECT_EQ(engine.findObject("Bad"), nullptr);
    EXPECT_EQ(catcher.exits, 0);
}

}  // namespace
