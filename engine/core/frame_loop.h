#pragma once
// Runs an engine's frames paced to the wall clock at 60 frames a second, as the window
// does, so game time and media time agree. Tests step the engine directly instead.

#include <functional>
#include <optional>

namespace eng {

class Engine;

struct FrameLoopOptions {
    // Stop after this much game time; run until quit otherwise.
    std::optional<double> maxSeconds;
    double targetFrameSeconds = 1.0 / 60.0;
    // Checked after every frame; true ends the loop.
    std::function<bool()> stopWhen;
};

// Returns when the engine was asked to quit or the game time ran out.
void runFrameLoop(Engine& engine, const FrameLoopOptions& options);

}  // namespace eng
