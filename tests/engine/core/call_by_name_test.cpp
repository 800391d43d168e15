// Delayed calls that carry an argument to the method they name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "call_taker.h"
#include "engine/core/call_argument.h"

using engtest::CallTaker;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Members are initialised in declaration order: object needs engine, and taker needs object.
class CallByName : public ::testing::Test {
protected:
    eng::Engine engine{engtest::fixtureOptions()};
    eng::LogCapture log;
    eng::Object& object = engine.createObject("Taker");
    CallTaker& taker = object.addComponent<CallTaker>();
};

// Each row of the table below sets either called or warning and leaves the other empty: a call is
// made or refused, never both.
struct CallCase {
    std::string method;
    eng::CallArgument argument;
    std::string called;   // the journal entry, or "" when nothing may be called
    std::string warning;  // the one warning, or ""
};

class CallCases : public CallByName, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallCases, TheMethodReceivesAFittingArgumentAndNothingElse) {
    const CallCase& c = GetParam();
    // The argument is checked here, not when the call is due: a refused call leaves the count at 0
    // before any step. An accepted one waits for the step even with a delay of 0.
    taker.invoke(c.method, 0, c.argument);
    EXPECT_EQ(engine.invoker().count(), c.called.empty() ? 0u : 1u) << "a refused call is not kept";
    engine.step(0.1f);
    engtest::expectCallAndWarning(c.called, c.warning, log);
}

// An integer is accepted where a float is wanted, but 2.5 does not fit an integer, nor 1 a
// boolean. An empty string is still an argument, unlike {}, which carries none. CallTaker
// describes no Pong, so that row gets the warning for an unknown method instead of one about the
// argument.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CallCases,
    ::testing::Values(
        CallCase{"Ping", {}, "T.Ping()", ""}, CallCase{"TakeString", "go", "T.TakeString(go)", ""},
        CallCase{"TakeString", "", "T.TakeString()", ""},
        CallCase{"TakeInt", -3, "T.TakeInt(-3)", ""},
        CallCase{"TakeFloat", 2.5f, "T.TakeFloat(2.5)", ""},
        CallCase{"TakeFloat", 2, "T.TakeFloat(2)", ""},
        CallCase{"TakeBool", false, "T.TakeBool(false)", ""},
        CallCase{"TakeString",
                 {},
                 "",
                 "Cannot call CallTaker.TakeString on 'Taker': it takes a string and was given "
                 "no argument"},
        CallCase{"TakeInt", 2.5f, "",
                 "Cannot call CallTaker.TakeInt on 'Taker': it takes an integer and was given "
                 "a number"},
        CallCase{"TakeBool", 1, "",
                 "Cannot call CallTaker.TakeBool on 'Taker': it takes a boolean and was given "
                 "an integer"},
        CallCase{"Ping", "loud", "",
                 "Cannot call CallTaker.Ping on 'Taker': it takes no argument and was given a "
                 "string"},
        CallCase{"TakeObject", "Other", "",
                 "Cannot call CallTaker.TakeObject on 'Taker': it takes an object and was given "
                 "a string"},
        CallCase{"TakeString", true, "",
                 "Cannot call CallTaker.TakeString on 'Taker': it takes a string and was given "
                 "a boolean"},
        CallCase{"Pong", 1, "", "Trying to Invoke method: CallTaker.Pong couldn't be called."}));

TEST_F(CallByName, AnObjectArgumentIsAHandleThatEmptiesWithItsObject) {
    eng::Object& kept = engine.createObject("Kept");
    eng::Object& gone = engine.createObject("Gone");
    taker.invoke("TakeObject", 0.15f, kept);
    taker.invoke("TakeObject", 0.15f, eng::Ref<eng::Object>(gone));
    // Destroyed while its call is still waiting. The call is made all the same, with an empty
    // handle that is journalled as "none", and nothing is warned about.
    engine.destroy(gone);
    // The time goes 0.1, 0.2, 0.3, so both calls fall due in the second step; the third shows that
    // they are not made again.
    for (int i = 0; i < 3; ++i) engine.step(0.1f);
    EXPECT_THAT(engtest::calls(), ElementsAre("T.TakeObject(Kept)", "T.TakeObject(none)"));
    EXPECT_THAT(log.texts(eng::LogLevel::Warning), IsEmpty());
}

TEST_F(CallByName, ARepeatingCallCarriesItsArgumentEveryTime) {
    // Due at 0.1 and then every 0.1, so three steps make three calls, each with its own "tick".
    taker.invokeRepeating("TakeString", 0.1f, 0.1f, "tick");
    for (int i = 0; i < 3; ++i) engine.step(0.1f);
    EXPECT_THAT(engtest::calls(),
                ElementsAre("T.TakeString(tick)", "T.TakeString(tick)", "T.TakeString(tick)"));
}

TEST_F(CallByName, ARepeatingCallWithTheWrongArgumentIsRefused) {
    // The whole series is refused at once: no step is run, nothing stays scheduled, and there is
    // one warning, not one for each repeat.
    taker.invokeRepeating("TakeInt", 0, 0.1f, "three");
    EXPECT_FALSE(taker.isInvoking());
    EXPECT_THAT(log.texts(eng::LogLevel::Warning),
                ElementsAre("Cannot call CallTaker.TakeInt on 'Taker': it takes an integer and "
                            "was given a string"));
}

}  // namespace
