// The kept coroutine frames of tasks: a finished frame goes to the next frame of its size
// class, never to a larger one, and tasks keep their locals across waits in reused frames.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/task_frames.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

TEST(TaskFramesTest, AFreedFrameGoesToTheNextFrameOfItsSizeClassOnly) {
    if (!POOLED) GTEST_SKIP() << "AddressSanitizer builds take every frame from the allocator";
    void* frame = eng::detail::allocateTaskFrame(100);
    eng::detail::freeTaskFrame(frame, 100);
    void* larger = eng::detail::allocateTaskFrame(200);  // another class: a fresh block
    EXPECT_NE(larger, frame);
    std::memset(larger, 0xAB, 200);
    void* same = eng::detail::allocateTaskFrame(128);  // 65 to 128 bytes share a class
    EXPECT_EQ(same, frame);
    std::memset(same, 0xCD, 128);
    eng::detail::freeTaskFrame(same, 128);
    eng::detail::freeTaskFrame(larger, 200);
    // Frames beyond the kept classes come and go through the allocator.
    void* huge = eng::detail::allocateTaskFrame(64 * 1024);
    std::memset(huge, 0, 64 * 1024);
    eng::detail::freeTaskFrame(huge, 64 * 1024);
}

class Counter : public eng::Component {
public:
    std::vector<int> seen;
    eng::Task countTo(int n) {
        for (int i = 1; i <= n; ++i) {
            co_await eng::nextFrame();
            seen.push_back(i * 10 + n);
        }
    }
};

TEST(TaskFramesTest, TasksInReusedFramesKeepTheirOwnLocals) {
    eng::Engine engine;
    auto& counter = engine.createObject("Counter").addComponent<Counter>();
    for (int round = 1; round <= 3; ++round) {
        counter.seen.clear();
        counter.startTask(counter.countTo(2));
        counter.startTask(counter.countTo(3));
        for (int i = 0; i < 4; ++i) engine.step(0.02f);
        EXPECT_EQ(counter.seen, (std::vector<int>{12, 13, 22, 23, 33})) << "round " << round;
    }
}

}  // namespace
