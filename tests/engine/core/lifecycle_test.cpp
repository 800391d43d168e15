/*
 * Checks the order of component callbacks over a frame, and how activation, enabling, destruction
 * and parenting affect them. Tests build objects in code, advance the engine with step() and
 * compare the journal that Recorder writes to. Activation takes effect inside setActive, while
 * start waits for the next step and a destroy for the end of one. The journal outlives a single
 * engine, so the fixture's options clear it for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"

using engtest::journal;
using engtest::Recorder;
using ::testing::ElementsAre;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    eng::Engine engine{engtest::fixtureOptions()};

    // On an active object awake and onEnable have already been journaled under the default label
    // "R" when this returns. On an inactive one the label is set in time for them.
    Recorder& addRecorder(eng::Object& o, const std::string& label) {
        auto& r = o.addComponent<Recorder>();
        r.label = label;
        return r;
    }
};

TEST_F(LifecycleTest, OneFrameRunsEveryCallbackInOrder) {
    auto& o = engine.createObject("A");
    // awake and onEnable run inside addComponent, before the label is set.
    addRecorder(o, "A");
    // Drops "R.awake" and "R.onEnable", written while the component was being added.
    journal().clear();
    engine.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("A.start", "A.update", "A.lateUpdate"));
    journal().clear();
    engine.destroy(o);
    EXPECT_TRUE(journal().empty()) << "destroy waits for the end of the frame";
    // The doomed object still gets a whole frame of updates before onDisable and onDestroy.
    engine.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("A.update", "A.lateUpdate", "A.onDisable", "A.onDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    auto& parent = engine.createObject("P");
    parent.setActive(false);
    // The child's own flag stays true under an inactive parent, so activeSelf and
    // activeInHierarchy differ, and it is the second that holds back awake.
    auto& child = engine.createObject("C", &parent);
    auto& r = child.addComponent<Recorder>();
    engine.step(0.02f);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    // Must come before the activation, which calls awake and onEnable at once.
    r.label = "C";
    parent.setActive(true);
    EXPECT_THAT(journal(), ElementsAre("C.awake", "C.onEnable"));
    engine.step(0.02f);
    EXPECT_THAT(journal(),
                ElementsAre("C.awake", "C.onEnable", "C.start", "C.update", "C.lateUpdate"));

    journal().clear();
    parent.setActive(false);
    engine.step(0.02f);
    parent.setActive(true);
    EXPECT_THAT(journal(), ElementsAre("C.onDisable", "C.onEnable")) << "awake and start run once";
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotStartUntilEnabled) {
    auto& o = engine.createObject("A");
    o.setActive(false);
    auto& r = addRecorder(o, "A");
    // Disabling before the object is activated separates the two conditions: awake needs only an
    // active object, while onEnable and start also need an enabled component.
    r.setEnabled(false);
    o.setActive(true);
    engine.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("A.awake"));
    EXPECT_FALSE(r.isActiveAndEnabled());

    r.setEnabled(true);
    engine.step(0.02f);
    EXPECT_THAT(journal(),
                ElementsAre("A.awake", "A.onEnable", "A.start", "A.update", "A.lateUpdate"));
}

// Fixed steps fall on multiples of 0.02 of total time, so what one frame leaves over counts
// towards the next: 0.05 runs two and leaves 0.01, and with 0.03 more two further steps are due.
TEST_F(LifecycleTest, FixedStepsRunAsManyTimesAsAreDue) {
    auto& r = engine.createObject("A").addComponent<Recorder>();
    engine.step(0.05f);  // 0.02 and 0.04 are due
    EXPECT_EQ(r.fixedUpdates, 2);
    engine.step(0.03f);  // 0.06 and 0.08
    EXPECT_EQ(r.fixedUpdates, 4);
    engine.step(0.01f);  // 0.09: none
    EXPECT_EQ(r.fixedUpdates, 4);
    // The clamp moves time from 0.09 to 0.19 only, which makes five steps due and brings the count
    // from 4 to 9.
    engine.step(1.0f);  // clamped to 0.1 s: 0.10 .. 0.18
    EXPECT_EQ(r.fixedUpdates, 9);
    EXPECT_NEAR(engine.time().time, 0.19, 1e-6);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : eng::Component {
        void update() override {
            // Without the flag a further Recorder would be added on every frame.
            if (!spawned) {
                spawned = true;
                auto& r = object().addComponent<Recorder>();
                r.label = "late";
            }
        }
        bool spawned = false;
    };
    auto& o = engine.createObject("A");
    o.addComponent<Spawner>();
    engine.step(0.02f);
    auto* r = o.getComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    // The component exists by now, but the frame that created it does not update it.
    EXPECT_EQ(r->updates, 0);
    engine.step(0.02f);
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndComponentsAndEmptiesHandles) {
    auto& parent = engine.createObject("P");
    auto& child = engine.createObject("C", &parent);
    addRecorder(parent, "P");
    addRecorder(child, "C");
    // The handles are taken while everything is alive, since they are what can still be asked
    // about the objects once those are gone.
    eng::Ref<eng::Object> parentRef(parent), childRef(child);
    eng::Ref<Recorder> childRecorder(child.getComponent<Recorder>());
    engine.step(0.02f);
    journal().clear();

    engine.destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    engine.step(0.02f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_TRUE(childRecorder.isDestroyed());
    EXPECT_EQ(engine.findObject("P"), nullptr);
    // Updates go phase by phase across both objects, but teardown finishes the parent, onDisable
    // and then onDestroy, before it turns to the child.
    EXPECT_THAT(journal(), ElementsAre("P.update", "C.update", "P.lateUpdate", "C.lateUpdate",
                                       "P.onDisable", "P.onDestroy", "C.onDisable", "C.onDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto& o = engine.createObject("A");
    auto& r = addRecorder(o, "A");
    engine.step(0.02f);
    journal().clear();
    engine.destroy(r);
    engine.step(0.02f);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    // A destroyed component gets the same last frame as a destroyed object, and the object itself
    // stays usable.
    EXPECT_THAT(journal(), ElementsAre("A.update", "A.lateUpdate", "A.onDisable", "A.onDestroy"));
}

TEST_F(LifecycleTest, FindsChildrenByPathAndPlacesThemThroughParents) {
    auto& pad = engine.createObject("Pad");
    auto& key = engine.createObject("Key3", &pad);
    pad.transform().setPosition({4, -2, 0});
    pad.transform().setLocalScale({2, 2, 1});
    pad.transform().setLocalEulerAngles({0, 0, 90});
    key.transform().setLocalPosition({1, 0, 0});

    EXPECT_EQ(pad.find("Key3"), &key);
    EXPECT_EQ(engine.findObject("Pad/Key3"), &key);
    EXPECT_EQ(key.path(), "Pad/Key3");
    // The local point (1, 0) is scaled to (2, 0), turned to (0, 2) and then moved by (4, -2),
    // which gives (4, 0).
    const eng::Vec3 world = key.transform().position();
    EXPECT_NEAR(world.x, 4, 1e-5);
    EXPECT_NEAR(world.y, 0, 1e-5);  // rotated a quarter turn, scaled by 2
    EXPECT_NEAR(key.transform().eulerAngles().z, 90, 1e-3);

    // With no parent, local values equal world values, so the pad's scale of 2 and its offset must
    // move into the key's own transform.
    key.setParent(nullptr);  // keeps its world placement
    EXPECT_NEAR(key.transform().localPosition().x, 4, 1e-5);
    EXPECT_NEAR(key.transform().localScale().x, 2, 1e-5);
}

TEST(Rotation, EulerAnglesSurviveARoundTrip) {
    const eng::Vec3 cases[] = {{0, 0, 0},    {0, 0, 45},  {0, 0, 270},
                               {30, 60, 90}, {0, 180, 0}, {10, 0, 350}};
    for (eng::Vec3 c : cases) {
        // Different angle triples can describe one rotation, so the angles are turned back into a
        // quaternion and the rotations compared instead.
        eng::Vec3 back = eng::Quat::euler(c).eulerAngles();
        eng::Quat q1 = eng::Quat::euler(c), q2 = eng::Quat::euler(back);
        // Equal rotations: same or opposite quaternions.
        float dot = q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << c.x << "," << c.y << "," << c.z;
    }
    // Here the angle itself matters: it must come back as 270, not as the equal turn of -90.
    EXPECT_NEAR(eng::Quat::euler({0, 0, 270}).eulerAngles().z, 270, 1e-3);
}

}  // namespace

// What the game-scenes benchmark reads to tell a frame that made things from plain play.
TEST_F(LifecycleTest, MadeCountGrowsWithEveryObjectComponentAndCopyOnly) {
    auto& o = engine.createObject("A");
    engine.createObject("B", &o).addComponent<Recorder>();
    // Taken after the setup, so the sums below count only what follows: A, B and B's Recorder give
    // 3 for the copy, and the added component makes 4.
    const std::uint64_t made = engine.madeCount();
    engine.step(0.02f);
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(engine.madeCount(), made) << "frames and activation make nothing";
    engine.instantiate(o);
    EXPECT_EQ(engine.madeCount(), made + 3) << "a copy makes its two objects and a component";
    o.addComponent<Recorder>();
    EXPECT_EQ(engine.madeCount(), made + 4);
}
