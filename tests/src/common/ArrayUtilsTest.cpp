/*
 * Checks the array helpers on small literal inputs, for int, string and double elements. The
 * comparison, duplicate, intersection and concatenation cases look at returned values, while the
 * printing case reads what reached the engine log. The cases share no state. Empty arrays appear
 * in several of them, since there the helpers must give an ordinary result: equal, no duplicates,
 * or empty text.
 */
#include "src/common/ArrayUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

using TavroUtils::Common::ArrayUtils;

namespace {

TEST(ArrayUtilsTest, CompareArraysIgnoresOrderAndCounts) {
    struct Case {
        std::vector<int> a, b;
        bool unordered, ordered;
    };
    // The first row sets the rule for the unordered comparison: {1, 1, 2} and {1, 2, 2} match
    // because they have the same length and the same distinct values, although 1 and 2 occur a
    // different number of times.
    const std::vector<Case> cases{
        {{1, 1, 2}, {1, 2, 2}, true, false}, {{1, 2, 3}, {3, 2, 1}, true, false},
        {{1, 2, 3}, {1, 2, 3}, true, true},  {{1, 3}, {1, 2}, false, false},
        {{1, 2}, {1, 2, 3}, false, false},   {{}, {}, true, true},
    };
    for (const Case& c : cases) {
        const std::string shown =
            ArrayUtils::ArrayToString(c.a) + " / " + ArrayUtils::ArrayToString(c.b);
        EXPECT_EQ(ArrayUtils::compareArrays(c.a, c.b), c.unordered) << shown;
        EXPECT_EQ(ArrayUtils::compareOrderedArrays(c.a, c.b), c.ordered) << shown;
    }
}

TEST(ArrayUtilsTest, HasDuplicates) {
    EXPECT_TRUE(ArrayUtils::hasDuplicates(std::vector<int>{3, 4, 3}));
    EXPECT_TRUE(ArrayUtils::hasDuplicates(std::vector<std::string>{"a", "b", "c", "b"}));
    EXPECT_FALSE(ArrayUtils::hasDuplicates(std::vector<int>{3, 4, 5}));
    EXPECT_FALSE(ArrayUtils::hasDuplicates(std::vector<int>{}));
}

TEST(ArrayUtilsTest, CommonElementsKeepTheFirstArraysOrderAndRepeats) {
    // The first array is filtered by membership in the second: 4 stays, 2 stays, 1 goes, the
    // second 2 stays again, 5 stays. The 9 found only in the second array never appears.
    EXPECT_EQ(ArrayUtils::getCommonElements(std::vector<int>{4, 2, 1, 2, 5},
                                            std::vector<int>{2, 5, 4, 9}),
              (std::vector<int>{4, 2, 2, 5}));
    EXPECT_TRUE(ArrayUtils::getCommonElements(std::vector<int>{1}, std::vector<int>{2}).empty());
}

TEST(ArrayUtilsTest, ArrayToStringJoinsTextForms) {
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<int>{1, 2, 3}, "-"), "1-2-3");
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<int>{1, 2, 3}), "1,2,3");
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<std::string>{"ab", "c"}, ", "), "ab, c");
    // 1234567.0 must print without a fraction or an exponent, which default stream formatting with
    // its six digits would not give.
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<double>{1.5, 0.1, 1234567.0}),
              "1.5,0.1,1234567");
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<int>{}), "");
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<int>{7}, "-"), "7");
}

TEST(ArrayUtilsTest, PrintLogsTheElementsAsInformation) {
    eng::LogCapture log;
    ArrayUtils::printArray(std::vector<int>{1, 2, 3});
    ArrayUtils::printList(std::vector<std::string>{"x", "y"});
    EXPECT_EQ(log.texts(eng::LogLevel::Info), (std::vector<std::string>{"1,2,3", "x,y"}));
}

TEST(ArrayUtilsTest, ConcatAppendsTheSecondArray) {
    const std::vector<int> first{1, 2};
    const std::vector<int> second{3, 1};
    EXPECT_EQ(ArrayUtils::Concat(first, second), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(ArrayUtils::Concat(std::vector<int>{}, second), second);
}

}  // namespace
