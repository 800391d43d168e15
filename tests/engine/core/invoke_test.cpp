/*
 * Checks when calls scheduled by method name run within a frame and across frames, in what order,
 * and when they stop. The fixture puts a Recorder and a Caller on one object and spends frame 1 in
 * SetUp, so a test begins at time 0.1 and its first step is frame 2. Results come back as text in
 * the shared journal, which pings() and calls() filter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"

using engtest::journal;
using engtest::Recorder;
using ::testing::ElementsAre;

namespace {

// Schedules delayed calls from its update and records where in the frame they land.
class Caller : public eng::Component {
public:
    Recorder* target = nullptr;
    float delay = 0;
    // Allows one schedule per arming. The step in SetUp already spends it, so a test that wants a
    // call from update must set it to true again.
    bool once = true;

protected:
    void update() override {
        if (!once) return;
        once = false;
        target->invoke("Ping", delay);
        journal().push_back("invoked");
    }
    void lateUpdate() override { journal().push_back("late"); }
};

class InvokeTest : public ::testing::Test {
protected:
    // Declaration order matters here: the references below are initialised from the engine and the
    // object above them.
    eng::Engine engine{engtest::fixtureOptions()};
    eng::Object& object = engine.createObject("A");
    Recorder& recorder = object.addComponent<Recorder>();
    Caller& caller = object.addComponent<Caller>();
    void SetUp() override {
        caller.target = &recorder;
        recorder.label = "A";
        engine.step(0.1f);
        journal().clear();
    }
    // Keeps the order of calls against the caller's own marks. "late" is matched whole, so the
    // recorder's "A.lateUpdate" is dropped.
    std::vector<std::string> pings() const {
        std::vector<std::string> out;
        for (const auto& s : journal())
            if (s.find("Ping") != std::string::npos || s == "invoked" || s == "late")
                out.push_back(s);
        return out;
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& s : journal())
            if (s.find("Ping") != std::string::npos) out.push_back(s);
        return out;
    }
};

TEST_F(InvokeTest, ZeroDelayRunsLaterInTheSameFrameNotInsideTheCaller) {
    caller.once = true;
    engine.step(0.1f);
    EXPECT_THAT(pings(), ElementsAre("invoked", "A.Ping@2", "late"));
}

TEST_F(InvokeTest, DelayedCallRunsOnTheFrameItIsDue) {
    caller.once = true;
    caller.delay = 0.25f;
    for (int i = 0; i < 4; ++i) engine.step(0.1f);
    EXPECT_THAT(pings(), ElementsAre("invoked", "late", "late", "late", "A.Ping@5", "late"))
        << "scheduled at 0.2 for 0.45: due on the frame that reaches 0.5";
}

TEST_F(InvokeTest, DueCallsRunByTimeThenBySchedulingOrder) {
    auto make = [&](const char* label) -> Recorder& {
        auto& r = engine.createObject(label).addComponent<Recorder>();
        r.label = label;
        return r;
    };
    Recorder& x = make("x");
    Recorder& y = make("y");
    Recorder& z = make("z");
    // Scheduled at 0.1, so due at 0.15, 0.12 and 0.15. The step to 0.2 reaches all three: y goes
    // first and the tie keeps x before z.
    x.invoke("Ping", 0.05f);
    y.invoke("Ping", 0.02f);
    z.invoke("Ping", 0.05f);
    engine.step(0.1f);
    EXPECT_THAT(pings(), ElementsAre("y.Ping@2", "x.Ping@2", "z.Ping@2", "late"));
}

TEST_F(InvokeTest, RepeatingCallsKeepTheirCadenceUntilCancelled) {
    recorder.invokeRepeating("Ping", 0.1f, 0.2f);
    for (int i = 0; i < 6; ++i) engine.step(0.1f);  // due at 0.2, 0.4, 0.6 (times from 0.1)
    EXPECT_THAT(calls(), ElementsAre("A.Ping@2", "A.Ping@4", "A.Ping@6"));
    EXPECT_TRUE(recorder.isInvoking("Ping"));
    recorder.cancelInvoke();
    EXPECT_FALSE(recorder.isInvoking());
    journal().clear();
    // Runs from 0.7 to 1.1, past 0.8 and 1.0 where the next repeats would have landed.
    for (int i = 0; i < 4; ++i) engine.step(0.1f);
    EXPECT_TRUE(calls().empty());
}

TEST_F(InvokeTest, CallsEndWithTheirComponent) {
    recorder.invoke("Ping", 0.15f);
    // The call is due at 0.25, but the component goes at the end of the frame that reaches 0.2.
    engine.destroy(recorder);
    for (int i = 0; i < 3; ++i) engine.step(0.1f);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(engine.invoker().count(), 0u);
}

TEST_F(InvokeTest, UnknownMethodWarnsAndSchedulesNothing) {
    eng::LogCapture log;
    recorder.invoke("Nope", 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning,
                             "Trying to Invoke method: Recorder.Nope couldn't be called."));
    EXPECT_EQ(engine.invoker().count(), 0u);
}

}  // namespace
