// Kept blocks: a freed block goes to the next request of its size class, never to a larger
// one; fresh blocks are cut from chunks that a reset gives back only when none is in use;
// tasks keep their locals across waits in reused frames.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/static_reset.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

TEST(KeptBlocksTest, AFreedBlockGoesToTheNextRequestOfItsSizeClassOnly) {
    if (!POOLED) GTEST_SKIP() << "AddressSanitizer builds take every block from the allocator";
    void* block = eng::allocateKept(100);
    eng::freeKept(block, 100);
    void* larger = eng::allocateKept(200);  // another class: a fresh block
    EXPECT_NE(larger, block);
    std::memset(larger, 0xAB, 200);
    void* same = eng::allocateKept(112);  // 97 to 112 bytes share a class
    EXPECT_EQ(same, block);
    std::memset(same, 0xCD, 112);
    eng::freeKept(same, 112);
    eng::freeKept(larger, 200);
    // Blocks beyond the kept classes come and go through the allocator.
    void* huge = eng::allocateKept(64 * 1024);
    std::memset(huge, 0, 64 * 1024);
    eng::freeKept(huge, 64 * 1024);
}

TEST(KeptBlocksTest, FreshBlocksAreCutOneAfterAnotherFromAChunk) {
    if (!POOLED) GTEST_SKIP() << "AddressSanitizer builds take every block from the allocator";
    auto* first = static_cast<char*>(eng::allocateKept(40));  // a 48-byte block
    auto* second = static_cast<char*>(eng::allocateKept(48));
    EXPECT_EQ(second, first + 48);
    eng::freeKept(second, 48);
    eng::freeKept(first, 40);
}

TEST(KeptBlocksTest, AResetKeepsTheChunksWhileABlockIsInUse) {
    if (!POOLED) GTEST_SKIP() << "AddressSanitizer builds take every block from the allocator";
    eng::resetStatics();
    void* kept = eng::allocateKept(64);
    std::memset(kept, 0x5A, 64);
    eng::resetStatics();
    // Had the chunk been given back, a new one could hand out the same memory again.
    void* next = eng::allocateKept(64);
    EXPECT_NE(next, kept);
    std::memset(next, 0, 64);
    EXPECT_EQ(static_cast<unsigned char*>(kept)[63], 0x5A);
    eng::freeKept(next, 64);
    eng::freeKept(kept, 64);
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

TEST(KeptBlocksTest, TasksInReusedFramesKeepTheirOwnLocals) {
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
