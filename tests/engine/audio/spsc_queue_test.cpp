#include <gtest/gtest.h>

#include <thread>

#include "engine/audio/spsc_queue.h"

namespace {

TEST(SpscQueue, HoldsItsCapacityInOrder) {
    eng::SpscQueue<int> q(5);
    ASSERT_EQ(q.capacity(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(q.push(i));
    EXPECT_FALSE(q.push(8));
    int v = -1;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(q.pop(v));
        EXPECT_EQ(v, i);
    }
    EXPECT_FALSE(q.pop(v));
    EXPECT_TRUE(q.push(9));  // the ring wraps
    ASSERT_TRUE(q.pop(v));
    EXPECT_EQ(v, 9);
}

TEST(SpscQueue, PassesEveryItemInOrderBetweenThreads) {
    eng::SpscQueue<std::uint64_t> q(64);
    constexpr std::uint64_t COUNT = 200000;
    // Each side yields when it cannot go on, or on a busy machine a spinning side can hold
    // the core that the other needs for a whole time slice.
    std::thread producer([&] {
        for (std::uint64_t i = 0; i < COUNT;)
            if (q.push(i))
                ++i;
            else
                std::this_thread::yield();
    });
    std::uint64_t expected = 0, mismatches = 0, item = 0;
    while (expected < COUNT) {
        if (!q.pop(item)) {
            std::this_thread::yield();
            continue;
        }
        if (item != expected) ++mismatches;
        ++expected;
    }
    producer.join();
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace
