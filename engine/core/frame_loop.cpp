/*
 * Steps the engine on a schedule of sleeps, giving each step the wall time measured since the
 * previous wake-up. Neither `headless` nor the idle options are read here, so every frame is
 * paced.
 */
#include "engine/core/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"

namespace eng {

void runFrameLoop(Engine& engine, const FrameLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(options.targetFrameSeconds);
    auto last = Clock::now();
    auto next = last + std::chrono::duration_cast<Clock::duration>(frame);
    while (!engine.quitRequested()) {
        // The slack ends the run when rounding, such as the cast to float below, leaves game time
        // a hair short of the limit.
        if (options.maxSeconds && engine.time().time >= *options.maxSeconds - 1e-9) break;
        std::this_thread::sleep_until(next);
        const auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // Never step past the requested end of the run.
        if (options.maxSeconds)
            elapsed = std::min(elapsed, *options.maxSeconds - engine.time().time);
        engine.step(static_cast<float>(elapsed));
        if (options.stopWhen && options.stopWhen()) break;
        // Counted from the previous deadline, not from now, so a slightly late wake-up shortens
        // the next sleep.
        next += std::chrono::duration_cast<Clock::duration>(frame);
        if (next < now) next = now;  // after a stall, pace from now rather than catching up
    }
}

}  // namespace eng
