// The hook through which the input driver hands pointer actions to a collider's object.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/physics/pointer_listener.h"
#include "physics_fixture.h"

namespace {

using eng::PointerAction;

class PointerLog : public eng::Component, public eng::PointerListener2D {
public:
    // One entry per action heard, in order of delivery.
    std::vector<std::string> lines;
    void onPointerPress(const eng::PointerEvent2D& e) override { note("press", e); }
    void onPointerDrag(const eng::PointerEvent2D& e) override { note("drag", e); }
    void onPointerRelease(const eng::PointerEvent2D& e) override { note("release", e); }
    void onPointerEnter(const eng::PointerEvent2D& e) override { note("enter", e); }
    void onPointerExit(const eng::PointerEvent2D& e) override { note("exit", e); }

private:
    // Only x is written, cut to a whole number, so the tests give whole x positions and use them
    // to tell deliveries apart.
    void note(const char* what, const eng::PointerEvent2D& e) {
        lines.push_back(std::string(what) + " " +
                        std::to_string(static_cast<int>(e.worldPosition.x)));
    }
};

using PointerTest = phystest::PhysicsTest;

TEST_F(PointerTest, EveryListeningComponentOfTheObjectHearsEachAction) {
    auto& bat = staticBox("Bat", {0, 0}, {4, 1}, true);
    // Two components of the same type on one object: delivery must not stop at the first that it
    // finds.
    auto& first = bat.object().addComponent<PointerLog>();
    auto& second = bat.object().addComponent<PointerLog>();
    // Sits on another object and must hear nothing, which shows that delivery goes by the
    // collider's object.
    auto& elsewhere = staticBox("Other", {9, 0}, {1, 1}).object().addComponent<PointerLog>();

    // The number returned is how many listeners were told, here both logs on the bat.
    for (PointerAction a : {PointerAction::Enter, PointerAction::Press, PointerAction::Drag,
                            PointerAction::Release, PointerAction::Exit})
        EXPECT_EQ(eng::deliverPointer(bat, {a, {1, 0}, 0}), 2);

    const std::vector<std::string> heard{"enter 1", "press 1", "drag 1", "release 1", "exit 1"};
    EXPECT_EQ(first.lines, heard);
    EXPECT_EQ(second.lines, heard);
    EXPECT_TRUE(elsewhere.lines.empty());
}

TEST_F(PointerTest, ADisabledColliderTakesNoPressButClosesWhatWasOpen) {
    auto& stick = staticBox("Stick", {0, 0}, {1, 1}, true);
    auto& log = stick.object().addComponent<PointerLog>();
    eng::deliverPointer(stick, {PointerAction::Enter, {0, 0}, 0});
    eng::deliverPointer(stick, {PointerAction::Press, {0, 0}, 0});
    // Switched off between press and release, so both the enter and the press are still open.
    stick.setEnabled(false);

    // Drag and press are refused with a count of 0, while release and exit still get through, so a
    // listener that has begun a press or hover can end it.
    EXPECT_EQ(eng::deliverPointer(stick, {PointerAction::Drag, {2, 0}, 0}), 0);
    EXPECT_EQ(eng::deliverPointer(stick, {PointerAction::Press, {2, 0}, 0}), 0);
    EXPECT_EQ(eng::deliverPointer(stick, {PointerAction::Release, {3, 0}, 0}), 1);
    EXPECT_EQ(eng::deliverPointer(stick, {PointerAction::Exit, {3, 0}, 0}), 1);
    // No entry carries x = 2, the position of the two refused actions.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 0", "press 0", "release 3", "exit 3"}));
}

// Adds a second listener when pressed: it hears from the next action on.
class Recruiter : public eng::Component, public eng::PointerListener2D {
public:
    // Null until the first press, and then the guard in the handler keeps later presses from
    // adding more.
    PointerLog* recruit = nullptr;
    void onPointerPress(const eng::PointerEvent2D&) override {
        // This adds a component to the object while its listeners are being told, so delivery has
        // to withstand the list growing under it.
        if (!recruit) recruit = &object().addComponent<PointerLog>();
    }
};

TEST_F(PointerTest, AListenerAddedDuringDeliveryHearsTheNextAction) {
    auto& box = staticBox("Box", {0, 0}, {1, 1});
    auto& recruiter = box.object().addComponent<Recruiter>();
    // Counts the recruiter alone: the log added during this press is not told of it.
    EXPECT_EQ(eng::deliverPointer(box, {PointerAction::Press, {0, 0}, 0}), 1);
    ASSERT_NE(recruiter.recruit, nullptr);
    EXPECT_TRUE(recruiter.recruit->lines.empty());
    // The count is 2 although the recruiter does not override the release handler: it counts
    // listeners told, not handlers that do something.
    EXPECT_EQ(eng::deliverPointer(box, {PointerAction::Release, {0, 0}, 0}), 2);
    EXPECT_EQ(recruiter.recruit->lines, (std::vector<std::string>{"release 0"}));
}

}  // namespace
