/*
 * Draws numbers through Randomizer and checks how its range, its rule and the auto-reset flag work
 * together. A draw picks from the inclusive range, skips numbers the rule blocks and records the
 * result in that rule; once the rule has none left, the draw throws, or resets the rule if the
 * flag is set. Passing true to getRandom leaves the rule out altogether. The tests seed the
 * engine's shared random source before drawing, so a run can be repeated.
 */
#include "src/gameutil/Randomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "src/gameutil/RandomizerRules/DefaultRandomRule.h"
#include "src/gameutil/RandomizerRules/SemiRandom.h"

using TavroUtils::GameUtil::NumberRange;
using TavroUtils::GameUtil::Randomizer;
using TavroUtils::GameUtil::RandomizerRules::DefaultRandomRule;
using TavroUtils::GameUtil::RandomizerRules::SemiRandom;

namespace {

constexpr const char* EXHAUSTED = "No more numbers left, should use randomRule.Reset maybe?";
constexpr const char* AUTO_RESET = "No more numbers left, auto reseting!";

// Draws with the rule in force and sorts the result, so that a round can be compared whatever
// order it came in.
std::vector<int> drawSorted(Randomizer& randomizer, int count) {
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(randomizer.getRandom(false));
    std::ranges::sort(drawn);
    return drawn;
}

const std::vector<int> ONE_TO_NINE{1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(RandomizerTest, DefaultRuleDrawsEveryNumberOnceThenRefuses) {
    eng::random().seed(7);
    Randomizer randomizer(1, 9, false);
    EXPECT_EQ(drawSorted(randomizer, 9), ONE_TO_NINE);

    // The tenth draw from nine numbers. It must throw instead of searching for a free number that
    // does not exist.
    try {
        randomizer.getRandom(false);
        FAIL() << "an exhausted rule must refuse to draw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), EXHAUSTED);
    }
    EXPECT_EQ(randomizer.randomRule->getNumbersLeft(), 0);
}

TEST(RandomizerTest, AutoResetLogsAndStartsANewRound) {
    eng::random().seed(11);
    Randomizer randomizer(1, 9, true);
    eng::LogCapture log;
    EXPECT_EQ(drawSorted(randomizer, 9), ONE_TO_NINE);
    // Using up the ninth number does not reset anything yet; that waits for the next draw.
    EXPECT_EQ(log.count(eng::LogLevel::Info, AUTO_RESET), 0);

    // The tenth draw opens a second round that again holds every number exactly once.
    EXPECT_EQ(drawSorted(randomizer, 9), ONE_TO_NINE);
    EXPECT_EQ(log.count(eng::LogLevel::Info, AUTO_RESET), 1);
}

TEST(RandomizerTest, DrawingWithoutRulesNeitherAsksNorUpdatesTheRule) {
    eng::random().seed(3);
    Randomizer randomizer(1, 3, false);
    std::set<int> seen;
    // Far more draws than the rule would allow.
    for (int i = 0; i < 60; ++i) {
        // True bypasses the rule: 60 draws from three numbers neither exhaust it nor leave a mark
        // in it, so all 3 are still left below.
        const int number = randomizer.getRandom(true);
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 3);
        seen.insert(number);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(randomizer.randomRule->getNumbersLeft(), 3);
}

TEST(RandomizerTest, SemiRandomNeverRepeatsImmediatelyAndStartsAnywhere) {
    std::set<int> firstDraws;
    for (int seed = 0; seed < 40; ++seed) {
        // Each seed gives a new first draw, which is what lets the set below fill up.
        eng::random().seed(static_cast<std::uint64_t>(seed));
        Randomizer randomizer = Randomizer::CreateRandomizer<SemiRandom>(0, 3, false);
        int previous = randomizer.getRandom(false);
        firstDraws.insert(previous);
        for (int i = 0; i < 50; ++i) {
            const int number = randomizer.getRandom(false);
            // Asserted, not expected, so that a failure ends the test instead of repeating through
            // the remaining draws.
            ASSERT_NE(number, previous);
            ASSERT_GE(number, 0);
            ASSERT_LE(number, 3);
            previous = number;
        }
    }
    // Each number can come first, 0 included, so a fresh rule holds nothing back.
    EXPECT_EQ(firstDraws, (std::set<int>{0, 1, 2, 3}));
}

TEST(RandomizerTest, PassedRuleBlocksButOwnRuleDecidesExhaustion) {
    eng::random().seed(5);
    Randomizer randomizer(0, 1, false);
    DefaultRandomRule other(0, 1);
    other.addBlock(0);
    // The passed rule blocks 0, which leaves 1. The draw is recorded there, bringing it to 0 left,
    // while the randomizer's own rule still has both.
    EXPECT_EQ(randomizer.getRandom(other), 1);
    EXPECT_EQ(other.getNumbersLeft(), 0);
    EXPECT_EQ(randomizer.randomRule->getNumbersLeft(), 2);

    randomizer.randomRule->addBlock(0);
    randomizer.randomRule->addBlock(1);
    DefaultRandomRule fresh(0, 1);
    // The passed rule has both numbers free, yet the draw fails because the randomizer's own rule
    // is used up. Nothing is recorded in the passed rule.
    EXPECT_THROW(randomizer.getRandom(fresh), std::runtime_error);
    EXPECT_EQ(fresh.getNumbersLeft(), 2);
}

TEST(RandomizerTest, ConstructorsTakeTheirRange) {
    struct Case {
        const char* form;
        Randomizer randomizer;
        int min;
        int max;
    };
    const std::vector<char> five(5);
    // Only the length of a container counts, not its contents: three elements give 0 to 2, and the
    // five chars above give 0 to 4, the valid indexes.
    const std::list<int> three{7, 8, 9};
    const std::vector<Case> cases{
        {"min max", Randomizer(-2, 4, false), -2, 4},
        {"array", Randomizer(five, false), 0, 4},
        {"list", Randomizer(three, false), 0, 2},
        {"number range", Randomizer(NumberRange(3, 8), false), 3, 8},
        {"factory, array", Randomizer::CreateRandomizer<SemiRandom>(five, false), 0, 4},
        {"factory, range", Randomizer::CreateRandomizer<SemiRandom>(NumberRange(2, 6), true), 2, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.randomizer.Min(), c.min) << c.form;
        EXPECT_EQ(c.randomizer.Max(), c.max) << c.form;
    }
}

TEST(RandomizerTest, GivenRuleIsSharedWithTheCaller) {
    eng::random().seed(9);
    const auto rule = std::make_shared<DefaultRandomRule>(0, 2);
    // Three elements make the range 0 to 2, the same as the rule's.
    Randomizer randomizer(std::vector<int>(3), rule, false);
    EXPECT_EQ(randomizer.randomRule, rule);
    const int drawn = randomizer.getRandom(false);
    // Seen through the caller's own pointer, so the draw was recorded in this object and not in a
    // copy.
    EXPECT_TRUE(rule->IsBlocked(drawn));
    EXPECT_EQ(rule->getNumbersLeft(), 2);
}

TEST(RandomizerTest, FactoryBuildsARuleOfTheGivenType) {
    Randomizer semi = Randomizer::CreateRandomizer<SemiRandom>(0, 5, false);
    Randomizer plain = Randomizer::CreateRandomizer<DefaultRandomRule>(0, 5, false);
    EXPECT_NE(dynamic_cast<SemiRandom*>(semi.randomRule.get()), nullptr);
    // Six numbers from 0 to 5. A SemiRandom would report INT_MAX here.
    EXPECT_EQ(plain.randomRule->getNumbersLeft(), 6);
}

TEST(RandomizerTest, RefusesEmptyRangesAndMissingRules) {
    // Building a randomizer over an empty container is allowed; only drawing from it fails.
    Randomizer empty(std::vector<int>{}, true);
    // Neither bypassing the rule nor the auto reset switched on above can help when the range
    // holds no numbers.
    for (bool doNotUseRules : {false, true}) {
        try {
            empty.getRandom(doNotUseRules);
            FAIL() << "an empty range has nothing to draw";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "Cannot draw from an empty range!");
        }
    }
    // A null rule is refused at construction, before any draw could use it.
    EXPECT_THROW(Randomizer(0, 3, nullptr, false), std::invalid_argument);
}

}  // namespace
