/*
 * Runs coroutine tasks on a component in a real engine and checks in which frame, and where in
 * that frame, they resume. Tasks and the component's late update write to one shared journal, so
 * an entry's place gives the order and its suffix gives the frame. Tests start tasks, step the
 * engine a fixed number of frames and compare the whole journal, which must therefore be empty at
 * the start. Where only the tasks matter, the "late" lines are removed first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"

using engtest::journal;
using ::testing::ElementsAre;

namespace {

// A component whose tasks write what they reach, with the frame, to the journal.
class Worker : public eng::Component {
public:
    void note(const std::string& what) {
        journal().push_back(what + "@" + std::to_string(eng::frameCount()));
    }
    eng::Task waitSeconds(float s) {
        note("begin");
        co_await eng::wait(s);
        // std::to_string gives six decimals, so 0.3 is "0.300000" and its first four characters
        // are "0.30".
        note("after " + std::to_string(s).substr(0, 4));
    }
    eng::Task frames() {
        note("begin");
        co_await eng::nextFrame();
        note("next");
        co_await eng::endOfFrame();
        note("end");
    }
    eng::Task untilFlag() {
        // The condition reads the member through this at each check, so a test can flip it between
        // two steps.
        co_await eng::until([this] { return flag; });
        note("flag");
    }
    // Has no end of its own, and waits before its first note, so a task stopped before the next
    // step leaves nothing in the journal.
    eng::Task forever() {
        for (;;) {
            co_await eng::nextFrame();
            note("tick");
        }
    }
    bool flag = false;

protected:
    void lateUpdate() override { note("late"); }
};

class TaskTest : public ::testing::Test {
protected:
    eng::Engine engine{engtest::fixtureOptions()};
    Worker& worker = engine.createObject("W").addComponent<Worker>();
};

TEST_F(TaskTest, RunsAtOnceUpToItsFirstWait) {
    worker.startTask(worker.waitSeconds(1.0f));
    EXPECT_THAT(journal(), ElementsAre("begin@0"));
}

TEST_F(TaskTest, WaitOfGameTimeResumesOnTheFrameThatReachesIt) {
    // 0.1 s frames: time reaches 0.3 on frame 3 (float noise included).
    worker.startTask(worker.waitSeconds(0.3f));
    // Two steps more than the wait needs, so a second or later resume would show up in the
    // journal.
    for (int i = 0; i < 5; ++i) engine.step(0.1f);
    std::erase_if(journal(), [](const std::string& s) { return s.starts_with("late"); });
    EXPECT_THAT(journal(), ElementsAre("begin@0", "after 0.30@3"));
}

TEST_F(TaskTest, ZeroSecondWaitLastsUntilTheNextFrame) {
    engine.step(0.02f);
    journal().clear();
    worker.startTask(worker.waitSeconds(0.0f));
    engine.step(0.02f);
    std::erase_if(journal(), [](const std::string& s) { return s.starts_with("late"); });
    EXPECT_THAT(journal(), ElementsAre("begin@1", "after 0.00@2"));
}

TEST_F(TaskTest, NextFrameResumesBeforeLateUpdateAndEndOfFrameAfterIt) {
    worker.startTask(worker.frames());
    engine.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("begin@0", "next@1", "late@1", "end@1"));
}

TEST_F(TaskTest, UntilChecksItsConditionEachFrame) {
    worker.startTask(worker.untilFlag());
    engine.step(0.02f);
    worker.flag = true;
    engine.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("late@1", "flag@2", "late@2"));
}

TEST_F(TaskTest, WaitsForAnAsyncOperation) {
    eng::AsyncOperation op;
    // The closure needs a name: a coroutine lambda's captures live in the closure, not in the
    // coroutine frame, so it must outlive the task's waits.
    auto waiter = [&]() -> eng::Task {
        co_await op;
        worker.note("done");
    };
    worker.startTask(waiter());
    engine.step(0.02f);
    // The finish does not resume the task on the spot: that would write "done@1", as frame 1 is
    // still the current one here.
    op.finish(true);
    engine.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("late@1", "done@2", "late@2"));
}

TEST_F(TaskTest, StoppedTasksNeverResume) {
    auto a = worker.startTask(worker.forever());
    engine.step(0.02f);
    worker.stopTask(a);
    EXPECT_FALSE(engine.tasks().isRunning(a));
    worker.startTask(worker.forever());
    worker.startTask(worker.forever());
    // Both new tasks are stopped before they pass their first wait, hence no "tick@2" below.
    worker.stopAllTasks();
    engine.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("tick@1", "late@1", "late@2"));
    EXPECT_EQ(engine.tasks().count(), 0u);
}

TEST_F(TaskTest, TasksEndWithTheirComponentAndWhenTheObjectIsDeactivated) {
    worker.startTask(worker.forever());
    worker.object().setActive(false);
    EXPECT_EQ(engine.tasks().count(), 0u);
    worker.object().setActive(true);

    worker.startTask(worker.forever());
    engine.destroy(worker.object());
    engine.step(0.02f);  // the task still ticks in the frame of the destroy
    engine.step(0.02f);
    EXPECT_EQ(engine.tasks().count(), 0u);
    // The first task would have written a second "tick@1" if switching the object back on had
    // revived it.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "tick@1"), 1);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectWarnsAndRunsNothing) {
    eng::LogCapture log;
    worker.object().setActive(false);
    auto handle = worker.startTask(worker.forever());
    EXPECT_FALSE(handle.valid());
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Task not started: object 'W' is inactive"));
}

TEST_F(TaskTest, ATaskCanStopItselfAndWaitForAnother) {
    eng::TaskHandle self;
    auto selfStopper = [&]() -> eng::Task {
        worker.note("a");
        co_await eng::nextFrame();
        // The handle is captured by reference and assigned only when startTask returns, so the
        // task may read it only after its first wait.
        worker.stopTask(self);
        worker.note("b");  // runs to the next wait, then ends
        co_await eng::nextFrame();
        worker.note("never");
    };
    self = worker.startTask(selfStopper());
    auto waiter = [&]() -> eng::Task {
        co_await eng::waitFor(self);
        worker.note("other ended");
    };
    worker.startTask(waiter());
    engine.step(0.02f);
    engine.step(0.02f);
    // The waiter comes later in the order, so it sees the end in the same phase.
    EXPECT_THAT(journal(), ElementsAre("a@0", "b@1", "other ended@1", "late@1", "late@2"));
}

TEST_F(TaskTest, AnExceptionEndsTheTaskWithAnErrorLine) {
    eng::LogCapture log;
    auto failing = [&]() -> eng::Task {
        co_await eng::nextFrame();
        throw std::runtime_error("boom");
    };
    worker.startTask(failing());
    engine.step(0.02f);
    EXPECT_EQ(engine.tasks().count(), 0u);
    ASSERT_EQ(log.texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.texts(eng::LogLevel::Error)[0], ::testing::HasSubstr("boom"));
}

TEST_F(TaskTest, EqualWaitsResumeInStartOrder) {
    // The name is taken by value so that the coroutine frame holds its own copy; a reference would
    // dangle once the call's temporary string is gone.
    auto named = [&](std::string name) -> eng::Task {
        co_await eng::wait(0.1f);
        worker.note(name);
    };
    worker.startTask(named("first"));
    worker.startTask(named("second"));
    worker.startTask(named("third"));
    engine.step(0.1f);
    EXPECT_THAT(journal(), ElementsAre("first@1", "second@1", "third@1", "late@1"));
}

}  // namespace
