// The frame loop against the wall clock: headless, a world that holds nothing runs through
// its game time as fast as frames are made; a hold, or a window, keeps it paced.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/wall_clock.h"

namespace {

using Clock = std::chrono::steady_clock;

double wallSecondsOf(eng::Engine& engine, const eng::FrameLoopOptions& options) {
    const auto start = Clock::now();
    eng::runFrameLoop(engine, options);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(FrameLoopTest, AHeadlessLoopRunsAStillMinuteInAFractionOfASecond) {
    ASSERT_FALSE(eng::wallClockHeld());
    eng::Engine engine;
    eng::FrameLoopOptions loop;
    loop.maxSeconds = 60;
    loop.headless = true;
    float longestStep = 0;
    loop.stopWhen = [&] {
        longestStep = std::max(longestStep, engine.time().deltaTime);
        return false;
    };
    EXPECT_LT(wallSecondsOf(engine, loop), 5.0);
    EXPECT_NEAR(engine.time().time, 60.0, 1e-6);
    // Each frame is one frame's length of game time, as a paced frame would be.
    EXPECT_NEAR(static_cast<double>(engine.time().frameCount), 3600, 1);
    EXPECT_FLOAT_EQ(longestStep, 1.0f / 60);
}

struct PacedCase {
    const char* what;
    bool headless;
    bool held;
};

class PacedFrameLoopTest : public ::testing::TestWithParam<PacedCase> {};

TEST_P(PacedFrameLoopTest, KeepsGameTimeToTheWallClock) {
    eng::Engine engine;
    std::optional<eng::WallClockHold> hold;
    if (GetParam().held) hold.emplace();
    eng::FrameLoopOptions loop;
    loop.maxSeconds = 0.3;
    loop.headless = GetParam().headless;
    const double wall = wallSecondsOf(engine, loop);
    EXPECT_GE(wall, 0.27);
    EXPECT_LT(wall, 3.0);
    EXPECT_NEAR(engine.time().time, 0.3, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Runs, PacedFrameLoopTest,
                         ::testing::Values(PacedCase{"WithAWindow", false, false},
                                           PacedCase{"HeadlessWhileHeld", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(FrameLoopTest, OnlyTheFramesMadeWhileHeldArePaced) {
    eng::Engine engine;
    std::optional<eng::WallClockHold> hold;
    eng::FrameLoopOptions loop;
    loop.maxSeconds = 60;
    loop.headless = true;
    // Held from 30 s to 30.5 s of game time, as a short clip would hold it.
    bool heldOnce = false;
    double heldFrom = 0, heldTo = 0;
    Clock::time_point heldAt, releasedAt;
    loop.stopWhen = [&] {
        const double t = engine.time().time;
        if (!heldOnce && t >= 30) {
            heldOnce = true;
            hold.emplace();
            heldFrom = t;
            heldAt = Clock::now();
        } else if (hold && t >= heldFrom + 0.5) {
            hold.reset();
            heldTo = t;
            releasedAt = Clock::now();
        }
        return false;
    };
    const double wall = wallSecondsOf(engine, loop);
    const double heldWall = std::chrono::duration<double>(releasedAt - heldAt).count();
    EXPECT_GE(heldWall, 0.45) << "the held half second follows the clock";
    EXPECT_NEAR(heldTo - heldFrom, heldWall, 0.1) << "game time went as the clock went";
    EXPECT_LT(wall - heldWall, 3.0) << "the other 59.5 s of game time did not wait";
    EXPECT_NEAR(engine.time().time, 60.0, 1e-6);
}

TEST(WallClockTest, HoldsCountFromAnyThreadUntilTheLastIsLetGo) {
    ASSERT_FALSE(eng::wallClockHeld());
    std::optional<eng::WallClockHold> first(std::in_place);
    std::optional<eng::WallClockHold> second;
    std::thread([&] { second.emplace(); }).join();
    first.reset();
    EXPECT_TRUE(eng::wallClockHeld());
    std::thread([&] { second.reset(); }).join();
    EXPECT_FALSE(eng::wallClockHeld());
}

}  // namespace

namespace {

// A window no one sees: frames come a tenth of a second apart, each of that length of game
// time, so the game keeps to the wall clock with a sixth of the frames.
TEST(FrameLoopTest, WhileIdleFramesComeOnlyEveryIdleFrameSeconds) {
    eng::Engine engine;
    eng::FrameLoopOptions loop;
    loop.maxSeconds = 0.6;
    loop.idle = [] { return true; };
    const double wall = wallSecondsOf(engine, loop);
    EXPECT_GE(wall, 0.55);
    EXPECT_LE(engine.time().frameCount, 7u);
    EXPECT_GE(engine.time().frameCount, 4u);
    EXPECT_NEAR(engine.time().time, 0.6, 1e-6);
}

}  // namespace
