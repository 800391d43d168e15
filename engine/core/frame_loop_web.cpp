// The page's frame loop: the browser calls each frame from its animation frames, and
// runFrameLoop returns to it at once without unwinding the caller (emscripten's simulated
// infinite loop), so the objects of the caller's stack stay alive while the page runs.

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"

namespace eng {

namespace {

struct PageLoop {
    Engine& engine;
    FrameLoopOptions options;
    double last = 0;
    bool stopped = false;
};

// Longest frame the page steps; a tab coming back from the background does not jump.
constexpr double LONGEST_FRAME_SECONDS = 0.25;

void frame(void* data) {
    auto& loop = *static_cast<PageLoop*>(data);
    Engine& engine = loop.engine;
    const FrameLoopOptions& options = loop.options;
    const bool timeUp = options.maxSeconds && engine.time().time >= *options.maxSeconds - 1e-9;
    if (engine.quitRequested() || timeUp || loop.stopped) {
        emscripten_cancel_main_loop();
        delete &loop;
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    double elapsed = std::clamp(now - loop.last, 0.0, LONGEST_FRAME_SECONDS);
    loop.last = now;
    if (options.maxSeconds) elapsed = std::min(elapsed, *options.maxSeconds - engine.time().time);
    engine.step(static_cast<float>(elapsed));
    loop.stopped = options.stopWhen && options.stopWhen();
}

}  // namespace

void runFrameLoop(Engine& engine, const FrameLoopOptions& options) {
    auto* loop = new PageLoop{engine, options, emscripten_get_now() / 1000.0};
    emscripten_set_main_loop_arg(frame, loop, 0, 1);
}

}  // namespace eng
