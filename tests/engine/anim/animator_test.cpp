/*
 * Drives a robot with a child arm through an engine in steps of 0.1 s and checks the pose, the
 * active flags, the events and the warnings that result. The receiver journals event calls with
 * their frame numbers, so a test can tell both which event fired and when. The first frame after a
 * state starts shows its time 0, so n steps reach (n - 1) * 0.1 s. The last test needs no engine:
 * it feeds faulty documents to the parser and compares the error texts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../core/recorder.h"
#include "engine/anim/animator.h"

using ::testing::ElementsAre;

namespace engtest {

// Receives the animation events of the fixture's robot.
class RobotReceiver : public eng::Component {
public:
    std::vector<std::string> calls;
    void Wave() { calls.push_back("Wave@" + std::to_string(eng::frameCount())); }
    void HideRobot() {
        calls.push_back("HideRobot@" + std::to_string(eng::frameCount()));
        // Switches its own object off from inside the event, so the animator loses its active
        // object while it is still delivering the call.
        object().setActive(false);
    }
    // Events name their methods as text; these entries tie the names to the member functions.
    static void describe(eng::Describe<RobotReceiver>& d) {
        d.method("Wave", &RobotReceiver::Wave).method("HideRobot", &RobotReceiver::HideRobot);
    }
};

}  // namespace engtest

ENG_COMPONENT(engtest::RobotReceiver);

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    eng::Engine engine{engtest::fixtureOptions()};
    eng::Object& robot = engine.createObject("Robot");
    eng::Object& arm = engine.createObject("Arm", &robot);
    engtest::RobotReceiver& receiver = robot.addComponent<engtest::RobotReceiver>();
    // A pointer, because the animator is added in SetUp, after the robot has been made inactive.
    eng::Animator* animator = nullptr;

    void SetUp() override {
        // Activating the robot starts the default state, so it stays inactive until the animation
        // set is in place.
        robot.setActive(false);
        animator = &robot.addComponent<eng::Animator>();
        animator->animations = engine.assets().load<eng::AnimationSet>("animations/robot.json");
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
        // animations.
        ASSERT_TRUE(animator->animations);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.1f);
    }
    float armY() const { return arm.transform().localPosition().y; }
};

TEST_F(AnimatorTest, EnablingPlaysTheDefaultStateFromItsStart) {
    robot.setActive(true);
    EXPECT_EQ(animator->currentState(), "idle_robot");
    steps(1);  // the first frame shows the start
    EXPECT_NEAR(armY(), 0, 1e-5);
    steps(3);
    EXPECT_NEAR(armY(), 1.2, 1e-4);
    steps(2);  // 0.5 s: the top, and the event
    EXPECT_NEAR(armY(), 2, 1e-4);
    EXPECT_THAT(receiver.calls, ElementsAre("Wave@6"));
    steps(10);  // looping: one more wave a second later
    EXPECT_THAT(receiver.calls, ElementsAre("Wave@6", "Wave@16"));
}

TEST_F(AnimatorTest, PlayingAStateRunsItOnceWithItsEvents) {
    robot.setActive(true);
    steps(2);
    animator->play("dead_robot");
    steps(1);
    EXPECT_NEAR(robot.transform().localEulerAngles().z, 0, 1e-3);
    EXPECT_TRUE(arm.activeSelf());
    steps(2);
    EXPECT_NEAR(robot.transform().localEulerAngles().z, 45, 1e-3);
    EXPECT_FALSE(arm.activeSelf()) << "flags hold each key until the next";
    // Frames 1 and 2 were idle and frame 3 showed time 0 of the new state, so frame 7 is 0.4 s
    // into it, where the event falls.
    steps(2);
    EXPECT_THAT(receiver.calls, ElementsAre("HideRobot@7"));
    EXPECT_TRUE(animator->finished());
    EXPECT_FALSE(robot.activeSelf());
}

TEST_F(AnimatorTest, DisabledItStopsAndLeavesTheObjectAsItIs) {
    robot.setActive(true);
    steps(3);
    const float y = armY();
    animator->setEnabled(false);
    steps(3);
    EXPECT_FLOAT_EQ(armY(), y);
    animator->setEnabled(true);
    steps(1);
    EXPECT_NEAR(armY(), 0, 1e-5) << "enabled again, it starts its default state anew";
}

TEST_F(AnimatorTest, UnknownStatesAndReceiverlessEventsWarn) {
    eng::LogCapture log;
    robot.setActive(true);
    robot.getComponent<engtest::RobotReceiver>()->setEnabled(false);
    animator->play("dancing");
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Animator on 'Robot' has no state 'dancing'"));
    // A play that fails leaves the running state in place.
    EXPECT_EQ(animator->currentState(), "idle_robot");
    engine.destroy(receiver);
    // Wave is due at 0.5 s, which the idle state reaches in the sixth frame; seven steps pass that
    // point with the receiver destroyed.
    steps(7);
    EXPECT_TRUE(
        log.contains(eng::LogLevel::Warning,
                     "Animation event 'Wave' of state 'idle_robot' has no receiver on 'Robot'"));
}

TEST(AnimationSet, BrokenDocumentsNameTheirFault) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"states":[{"name":"a","tracks":[{"property":"wobble","keys":[{"t":0,"value":1}]}]}]})",
         "state \"a\", track 0: unknown property \"wobble\""},
        {R"({"states":[{"name":"a","tracks":[{"property":"localScale","keys":[{"t":0,"value":"big"}]}]}]})",
         "state \"a\", track 0: expected [x, y] or [x, y, z], found a string"},
        {R"({"states":[{"name":"a","duration":0}]})", "state \"a\": the duration must be positive"},
        {R"({"defaultState":"b","states":[{"name":"a"}]})",
         "the default state \"b\" does not exist"},
    };
    for (const auto& [doc, message] : cases) {
        try {
            eng::AnimationSet::parse(doc);
            // Reached when parse did not throw; the failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted " << doc;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace
