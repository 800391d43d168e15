/*
 * Checks a shuffle that records the index drawn for each position in ArrayUtils::lastOrder, and
 * the replays that apply this record to other collections. The record is shared state: a replay
 * needs an earlier shuffle of the same length, and otherwise throws and leaves its items as they
 * were. Expected draws are found by seeding the engine's shared generator twice with the same
 * number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "src/common/ArrayUtils.h"

using TavroUtils::Common::ArrayUtils;

namespace {

// Each value equals its index, so after a shuffle it tells where the element came from.
std::vector<int> zeroTo(int n) {
    std::vector<int> numbers(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) numbers[static_cast<std::size_t>(i)] = i;
    return numbers;
}

std::vector<std::string> namesOf(const std::vector<int>& numbers) {
    std::vector<std::string> names;
    for (int n : numbers) names.push_back("item" + std::to_string(n));
    return names;
}

TEST(ArrayUtilsShuffleTest, SwapsEachPositionWithOneDrawnFromTheWholeArray) {
    constexpr int count = 12;
    eng::random().seed(21);
    std::vector<int> expectedOrder;
    for (int i = 0; i < count; ++i) expectedOrder.push_back(eng::random().range(0, count - 1));

    // Rewinds the generator, so the shuffle must make the very draws listed above, in number,
    // order and bounds.
    eng::random().seed(21);
    std::vector<int> numbers = zeroTo(count);
    ArrayUtils::randomize(numbers);

    ASSERT_TRUE(ArrayUtils::lastOrder.has_value());
    EXPECT_EQ(*ArrayUtils::lastOrder, expectedOrder);
    // Sorting must give back 0 to 11, which shows that no element was lost or doubled.
    std::vector<int> sorted = numbers;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, zeroTo(count));
    EXPECT_NE(numbers, zeroTo(count));
}

TEST(ArrayUtilsShuffleTest, ReplayGivesParallelCollectionsTheSamePermutation) {
    eng::random().seed(4);
    std::vector<int> numbers = zeroTo(10);
    ArrayUtils::randomize(numbers);
    // A copy, to show below that replaying leaves the record unchanged.
    const std::vector<int> order = *ArrayUtils::lastOrder;

    // Other element types and both forms follow the one recorded shuffle.
    std::vector<std::string> names = namesOf(zeroTo(10));
    std::vector<std::string> labels = namesOf(zeroTo(10));
    ArrayUtils::randomizeSameOrder(names);
    ArrayUtils::randomizeListSameOrder(labels);
    // Names made from the shuffled numbers are what the replay must produce: where numbers holds
    // 3, names holds "item3".
    EXPECT_EQ(names, namesOf(numbers));
    EXPECT_EQ(labels, namesOf(numbers));
    EXPECT_EQ(*ArrayUtils::lastOrder, order);

    std::vector<std::string> list = namesOf(zeroTo(6));
    // Replaces the record of ten with one of six; without it the replay on six items would fail
    // for its length.
    ArrayUtils::randomizeList(list);
    std::vector<int> parallel = zeroTo(6);
    ArrayUtils::randomizeSameOrder(parallel);
    EXPECT_EQ(list, namesOf(parallel));
}

// One form of replay with the exact messages it throws.
struct ReplayError {
    const char* form;
    std::function<void(std::vector<int>&)> replay;
    const char* notShuffled;
    const char* wrongLength;
};

const std::vector<ReplayError> REPLAY_ERRORS{
    {"array", [](std::vector<int>& v) { ArrayUtils::randomizeSameOrder(v); },
     "You need to use randomize first to use randomizeSameOrder!",
     "The given array needs to be same length as previously randomized array!"},
    {"list", [](std::vector<int>& v) { ArrayUtils::randomizeListSameOrder(v); },
     "You need to use randomize first to use randomizeListSameOrder!",
     "The given list needs to be same length as previously randomized list!"},
};

// The items come by value, so every call starts from an untouched vector. A replay that fails to
// throw is reported, and the comparison below still runs.
void expectReplayError(const ReplayError& c, std::vector<int> items, const char* message) {
    const std::vector<int> before = items;
    try {
        c.replay(items);
        ADD_FAILURE() << c.form << ": replay must fail with " << message;
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), message) << c.form;
    }
    EXPECT_EQ(items, before) << c.form;
}

// Runs after the shuffles above, so it also shows that every test starts with no shuffle.
TEST(ArrayUtilsShuffleTest, ReplayBeforeAnyShuffleFails) {
    EXPECT_FALSE(ArrayUtils::lastOrder.has_value());
    for (const ReplayError& c : REPLAY_ERRORS) expectReplayError(c, zeroTo(4), c.notShuffled);
}

TEST(ArrayUtilsShuffleTest, ReplayOnAnotherLengthFails) {
    std::vector<int> shuffled = zeroTo(4);
    ArrayUtils::randomize(shuffled);
    // One shorter and one longer than the shuffled four, so only an equal length will do. A failed
    // replay must also keep the record, or the next call would throw the other message.
    for (const ReplayError& c : REPLAY_ERRORS) {
        expectReplayError(c, zeroTo(3), c.wrongLength);
        expectReplayError(c, zeroTo(5), c.wrongLength);
    }
}

}  // namespace
