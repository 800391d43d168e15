/*
 * Checks NumberRange, a pair of integer bounds with an optional name: what it refuses, how verify
 * treats the ends, and how the bounds turn into an array or a text. Bounds may be given in either
 * order, and the methods differ in how they handle a reversed pair, which several tests pin down.
 */
#include "src/gameutil/NumberRange.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

using TavroUtils::GameUtil::NumberRange;
using Method = NumberRange::ComparisonMethod;

namespace {

TEST(NumberRangeTest, RefusesEqualBounds) {
    try {
        NumberRange range(5, 5);
        // Reached only when the constructor does not throw.
        FAIL() << "equal bounds must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Minimum and maximum cannot be equal!");
    }
}

TEST(NumberRangeTest, DefaultsAndName) {
    NumberRange range;
    EXPECT_EQ(range.min(), 0);
    EXPECT_EQ(range.max(), 1);
    EXPECT_EQ(range.name(), "unnamed");
    EXPECT_EQ(NumberRange(2, 3).name(), "unnamed");

    range.setName("operands");
    EXPECT_EQ(range.name(), "operands");
    EXPECT_EQ(NumberRange(2, 3, "answers").name(), "answers");
}

TEST(NumberRangeTest, VerifyHonoursTheComparisonMethod) {
    struct Case {
        int min, max, nr;
        Method method;
        bool expected;
    };
    // The ends 1 and 9 tell the methods apart: EQ accepts both, the ONLY methods one each, EQ_NONE
    // neither. The last row has reversed bounds, which verify does not swap: no number is both
    // above 9 and below 1, so 5 is refused.
    const std::vector<Case> cases{
        {1, 9, 1, Method::EQ, true},           {1, 9, 9, Method::EQ, true},
        {1, 9, 0, Method::EQ, false},          {1, 9, 10, Method::EQ, false},
        {1, 9, 1, Method::EQ_MIN_ONLY, true},  {1, 9, 9, Method::EQ_MIN_ONLY, false},
        {1, 9, 1, Method::EQ_MAX_ONLY, false}, {1, 9, 9, Method::EQ_MAX_ONLY, true},
        {1, 9, 1, Method::EQ_NONE, false},     {1, 9, 9, Method::EQ_NONE, false},
        {1, 9, 5, Method::EQ_NONE, true},      {9, 1, 5, Method::EQ, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberRange(c.min, c.max).verify(c.nr, c.method), c.expected)
            << "[" << c.min << "," << c.max << "] " << c.nr << " method "
            << static_cast<int>(c.method);
    }
    // Without a method both ends are included, as with EQ.
    EXPECT_TRUE(NumberRange(1, 9).verify(9));
    EXPECT_FALSE(NumberRange(1, 9).verify(10));
}

TEST(NumberRangeTest, VerifyRefusesAnUnknownMethod) {
    try {
        // 5 lies inside the range, so only the method can be the reason for the refusal.
        NumberRange(1, 9).verify(5, static_cast<Method>(7));
        FAIL() << "an unknown method must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Bad comparison method!");
    }
}

TEST(NumberRangeTest, GetArrayRunsAscendingBetweenTheBounds) {
    const std::vector<int> oneToNine{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(NumberRange(1, 9).getArray(), oneToNine);
    // Unlike verify, getArray sorts reversed bounds first.
    EXPECT_EQ(NumberRange(9, 1).getArray(), oneToNine);
    EXPECT_EQ(NumberRange(-2, 1).getArray(), (std::vector<int>{-2, -1, 0, 1}));
    // The range ends at the largest int, so a counter stepped past the last element would
    // overflow.
    EXPECT_EQ(NumberRange(INT_MAX, INT_MAX - 1).getArray(),
              (std::vector<int>{INT_MAX - 1, INT_MAX}));
}

TEST(NumberRangeTest, ToStringShowsBothBounds) {
    EXPECT_EQ(NumberRange(1, 9).ToString(), "[1-9]");
    // The text keeps the bounds as they were given, unsorted.
    EXPECT_EQ(NumberRange(9, 1).ToString(), "[9-1]");
    EXPECT_EQ(NumberRange(-3, 12).ToString(), "[-3-12]");
}

}  // namespace
