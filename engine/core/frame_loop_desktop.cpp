/*
 * Runs each frame either paced, sleeping to a deadline and stepping by measured wall time, or
 * unpaced, stepping by the target length without sleeping. The choice is made anew each frame, so
 * both branches leave `last` and `next` ready for a paced one.
 */
#include "engine/core/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/wall_clock.h"

namespace eng {

void runFrameLoop(Engine& engine, const FrameLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options.targetFrameSeconds));
    auto last = Clock::now();
    auto next = last + frame;
    while (!engine.quitRequested()) {
        if (options.maxSeconds && engine.time().time >= *options.maxSeconds - 1e-9) break;
        double elapsed = options.targetFrameSeconds;
        // Kept for the whole frame: the step may take or release the wall clock, and the
        // bookkeeping after it must match the branch taken here.
        const bool paced = !options.headless || wallClockHeld();
        if (paced) {
            if (options.idle && options.idle())
                next = std::max(
                    next, last + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(options.idleFrameSeconds)));
            std::this_thread::sleep_until(next);
            const auto now = Clock::now();
            elapsed = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        // Never step past the requested end of the run.
        if (options.maxSeconds)
            elapsed = std::min(elapsed, *options.maxSeconds - engine.time().time);
        engine.step(static_cast<float>(elapsed));
        if (options.stopWhen && options.stopWhen()) break;
        if (paced) {
            next += frame;
            // Waking 0.05 s late at 60 frames a second leaves `next` about 0.033 s behind `last`;
            // moved up, it lets one frame run without sleeping.
            if (next < last) next = last;  // after a stall, pace from now rather than catching up
        } else {
            // A paced frame after this one measures its time from here.
            last = Clock::now();
            next = last + frame;
        }
    }
}

}  // namespace eng
