/*
 * Checks the two rules that tell a randomizer which numbers are blocked. DefaultRandomRule
 * remembers each number drawn until it is reset, while SemiRandom blocks just the latest one and
 * so never runs out. Both are driven directly through addBlock, removeBlock and Reset, without
 * drawing anything.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "src/gameutil/RandomizerRules/DefaultRandomRule.h"
#include "src/gameutil/RandomizerRules/SemiRandom.h"

using TavroUtils::GameUtil::RandomizerRules::DefaultRandomRule;
using TavroUtils::GameUtil::RandomizerRules::SemiRandom;

namespace {

TEST(DefaultRandomRuleTest, CountsEachNumberOnce) {
    DefaultRandomRule rule(1, 5);
    EXPECT_EQ(rule.getNumbersLeft(), 5);
    // Before a first draw this is 0, which here is not even in the range.
    EXPECT_EQ(rule.getLastBlock(), 0);

    rule.addBlock(3);
    // The repeat is not counted again: 5 - 1 leaves 4.
    rule.addBlock(3);
    EXPECT_TRUE(rule.IsBlocked(3));
    EXPECT_FALSE(rule.IsBlocked(4));
    EXPECT_EQ(rule.getNumbersLeft(), 4);
    EXPECT_EQ(rule.getLastBlock(), 3);
}

TEST(DefaultRandomRuleTest, RemoveBlockTakesBackOnlyRecordedDraws) {
    DefaultRandomRule rule(1, 5);
    rule.addBlock(2);
    // 4 was never drawn, so giving it back must not raise the count.
    rule.removeBlock(4);
    EXPECT_EQ(rule.getNumbersLeft(), 4);

    rule.removeBlock(2);
    EXPECT_FALSE(rule.IsBlocked(2));
    EXPECT_EQ(rule.getNumbersLeft(), 5);
}

TEST(DefaultRandomRuleTest, ResetForgetsDrawsButKeepsTheLastBlock) {
    DefaultRandomRule rule(0, 1);
    rule.addBlock(0);
    rule.addBlock(1);
    EXPECT_FALSE(rule.hasNumbersLeft());

    rule.Reset();
    EXPECT_TRUE(rule.hasNumbersLeft());
    EXPECT_EQ(rule.getNumbersLeft(), 2);
    EXPECT_FALSE(rule.IsBlocked(0));
    EXPECT_FALSE(rule.IsBlocked(1));
    EXPECT_EQ(rule.getLastBlock(), 1);
}

TEST(SemiRandomTest, BlocksOnlyTheLastNumber) {
    SemiRandom rule(0, 3);
    // Nothing is blocked at first, not even numbers just outside the range.
    for (int n = -1; n <= 4; ++n) EXPECT_FALSE(rule.IsBlocked(n)) << n;

    rule.addBlock(2);
    rule.addBlock(1);
    EXPECT_TRUE(rule.IsBlocked(1));
    EXPECT_FALSE(rule.IsBlocked(2));
    EXPECT_EQ(rule.getLastBlock(), 1);
    EXPECT_TRUE(rule.hasNumbersLeft());
    // Stands for an unlimited supply.
    EXPECT_EQ(rule.getNumbersLeft(), INT_MAX);
}

TEST(SemiRandomTest, RemoveBlockAndResetUnblockWhateverWasLast) {
    SemiRandom rule(0, 3);
    rule.addBlock(2);
    // The argument is ignored: passing 0 frees the 2.
    rule.removeBlock(0);
    EXPECT_FALSE(rule.IsBlocked(2));

    rule.addBlock(3);
    rule.Reset();
    EXPECT_FALSE(rule.IsBlocked(3));
    // The last number is still reported after the reset, though it is no longer blocked.
    EXPECT_EQ(rule.getLastBlock(), 3);
}

TEST(SemiRandomTest, RefusesARangeOfOneNumber) {
    try {
        SemiRandom rule(4, 4);
        FAIL() << "one number cannot avoid repeating itself";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "SemiRandom needs a range of at least two numbers!");
    }
}

}  // namespace
