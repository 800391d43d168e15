// Animation events that carry an argument to the methods they name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../core/call_taker.h"
#include "engine/anim/animator.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One row of the table below: what the document says about the event, and what must come of it.
struct EventCase {
    std::string method;
    std::string argument;  // JSON text, or "" for none
    std::string called;    // the journal entry, or "" when nothing may be called
    std::string warning;   // the one warning, or ""
};

// Runs one event case in a fresh engine. The log capture is a member so that it is listening
// before playEvent parses the document and starts the animator.
class EventArgument : public ::testing::TestWithParam<EventCase> {
protected:
    eng::Engine engine{engtest::fixtureOptions()};
    eng::LogCapture log;
    eng::Object& robot = engine.createObject("Robot");
    eng::Object& arm = engine.createObject("Arm", &robot);
    // Kept in the fixture because the animator is handed a plain pointer from get(), and the set
    // must still exist when the engine steps.
    std::unique_ptr<eng::AnimationSet> set;

    // Plays one state whose only event fires on its first frame.
    void playEvent(const EventCase& c) {
        // Builds the event as text: TakeInt with argument 3 becomes {"t": 0, "method": "TakeInt",
        // "argument": 3}. The closing brace is added with the rest of the document.
        std::string event = R"({"t": 0, "method": ")" + c.method + "\"";
        // The argument goes in as raw JSON, so a string case must bring its own quotes, as "pop"
        // does. Without an argument the key is left out altogether, which is a different document
        // from one that says null.
        if (!c.argument.empty()) event += R"(, "argument": )" + c.argument;
        set =
            eng::AnimationSet::parse(R"({"states": [{"name": "s", "events": [)" + event + "}]}]}");
        // The taker and the animation set must be there before the animator starts, so the robot
        // is activated last and then stepped once to reach the event at time 0.
        robot.setActive(false);
        robot.addComponent<engtest::CallTaker>().label = "Robot";
        robot.addComponent<eng::Animator>().animations = set.get();
        robot.setActive(true);
        engine.step(0.1f);
    }
};

TEST_P(EventArgument, TheReceiverGetsTheAuthoredArgumentOrOneWarning) {
    const EventCase& c = GetParam();
    playEvent(c);
    engtest::expectCallAndWarning(c.called, c.warning, log);
}

// The pairs mark where conversion ends: the whole number 3 is accepted as a float, but 0.5 is
// refused as an integer. The refused cases expect no call at all beside their warning, including
// the reference to an object that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EventArgument,
    ::testing::Values(
        EventCase{"Ping", "", "Robot.Ping()", ""}, EventCase{"Ping", "null", "Robot.Ping()", ""},
        EventCase{"TakeString", R"("pop")", "Robot.TakeString(pop)", ""},
        EventCase{"TakeInt", "3", "Robot.TakeInt(3)", ""},
        EventCase{"TakeFloat", "3", "Robot.TakeFloat(3)", ""},
        EventCase{"TakeFloat", "0.25", "Robot.TakeFloat(0.25)", ""},
        EventCase{"TakeBool", "true", "Robot.TakeBool(true)", ""},
        EventCase{"TakeObject", R"({"ref": "Arm"})", "Robot.TakeObject(Robot/Arm)", ""},
        EventCase{"TakeObject", R"({"ref": ""})", "Robot.TakeObject(Robot)", ""},
        EventCase{"TakeInt", "0.5", "",
                  "Cannot call CallTaker.TakeInt on 'Robot': it takes an integer and was given "
                  "a number"},
        EventCase{"TakeString", "", "",
                  "Cannot call CallTaker.TakeString on 'Robot': it takes a string and was given "
                  "no argument"},
        EventCase{"Ping", R"("pop")", "",
                  "Cannot call CallTaker.Ping on 'Robot': it takes no argument and was given a "
                  "string"},
        EventCase{"TakeObject", R"("Arm")", "",
                  "Cannot call CallTaker.TakeObject on 'Robot': it takes an object and was "
                  "given a string"},
        EventCase{"TakeObject", R"({"ref": "Leg"})", "",
                  "Animation event 'TakeObject' of state 's' on 'Robot': no object 'Leg'"}));

TEST(AnimationEventArgument, AnArgumentOfNoKnownKindFailsTheDocument) {
    // An array, an object without a ref key, and a ref that is not a path string. These are faults
    // of the document itself, so they throw while parsing, unlike a mismatch with the method,
    // which shows up when the event fires.
    for (const char* argument : {"[1, 2]", R"({"path": "Arm"})", R"({"ref": 3})"}) {
        const std::string doc = std::string(R"({"states":[{"name":"a","events":[{"t":0,)") +
                                R"("method":"m","argument":)" + argument + "}]}]}";
        try {
            eng::AnimationSet::parse(doc);
            ADD_FAILURE() << "accepted " << argument;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "state \"a\": an event's argument must be a string, a number, a boolean "
                      "or { \"ref\": path }");
        }
    }
}

}  // namespace
