#pragma once
// Runs an engine's frames at 60 frames a second of game time. With a window they are paced
// to the wall clock, so game time and media time agree. Headless they are paced only while
// something holds the wall clock (a video opening or playing, a web transfer in flight:
// wall_clock.h); otherwise each frame follows the last at once, advancing game time by the
// frame's length, so a run goes through its game time as fast as frames are made. Tests
// step the engine directly instead.

#include <functional>
#include <optional>

namespace eng {

class Engine;

struct FrameLoopOptions {
    // Stop after this much game time; run until quit otherwise.
    std::optional<double> maxSeconds;
    double targetFrameSeconds = 1.0 / 60.0;
    // No window: pace frames only while the wall clock is held.
    bool headless = false;
    // Checked after every frame; true ends the loop.
    std::function<bool()> stopWhen;
    // Checked before every paced frame; while true (no one sees the window: it is minimised
    // or hidden), frames come only every `idleFrameSeconds` and the loop sleeps between them.
    std::function<bool()> idle;
    double idleFrameSeconds = 0.1;
};

// Returns when the engine was asked to quit or the game time ran out.
void runFrameLoop(Engine& engine, const FrameLoopOptions& options);

}  // namespace eng
