#pragma once
// Game time: seconds since the engine started, advanced by the frame loop.

#include <cstdint>

namespace eng {

struct GameTime {
    static constexpr float FIXED_DELTA = 0.02f;
    // Longest frame step: a stall (a slow load, a debugger) must not make games jump.
    static constexpr float MAX_DELTA = 0.1f;

    double time = 0;
    float deltaTime = 0;
    std::uint64_t frameCount = 0;
    double fixedTime = 0;
    bool inFixedStep = false;

    // The time the running code sees: the fixed step's own time during fixed steps.
    double now() const { return inFixedStep ? fixedTime : time; }
};

}  // namespace eng
