/*
 * Exercises a one-row container through its length, indexing and iteration. Indexing is
 * bounds-checked in both the const and the mutable form, and iteration works by position against
 * whatever array the row currently holds. The public elements vector lets the cases replace that
 * array or inspect it directly.
 */
#include "src/common/MultiDimensionalArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "src/common/NotSupportedError.h"

using TavroUtils::Common::MultiDimensionalArray;
using TavroUtils::Common::NotSupportedError;

namespace {

std::vector<std::string> enumerate(const MultiDimensionalArray<std::string>& row) {
    std::vector<std::string> seen;
    for (const std::string& element : row) seen.push_back(element);
    return seen;
}

TEST(MultiDimensionalArrayTest, SizeZeroHoldsNothing) {
    const MultiDimensionalArray<std::string> row(0);
    EXPECT_EQ(row.Length(), 0);
    EXPECT_TRUE(enumerate(row).empty());
}

TEST(MultiDimensionalArrayTest, EnumeratesEmptyElementsUntilTheyAreSet) {
    MultiDimensionalArray<std::string> row(3);
    EXPECT_EQ(row.Length(), 3);
    EXPECT_EQ(enumerate(row), (std::vector<std::string>{"", "", ""}));

    row[1] = "b";
    EXPECT_EQ(row[1], "b");
    EXPECT_EQ(enumerate(row), (std::vector<std::string>{"", "b", ""}));
}

TEST(MultiDimensionalArrayTest, IndexOutsideTheRowThrows) {
    MultiDimensionalArray<int> row(3);
    const MultiDimensionalArray<int>& readOnly = row;
    // -1 is below the range, 3 is the first index past a row of three, and 100 is far outside.
    for (int index : {-1, 3, 100}) {
        EXPECT_THROW(row[index] = 1, std::out_of_range) << index;
        EXPECT_THROW(static_cast<void>(readOnly[index]), std::out_of_range) << index;
    }
    // The refused writes must neither change an element nor grow the row.
    EXPECT_EQ(row.elements, (std::vector<int>{0, 0, 0}));
}

TEST(MultiDimensionalArrayTest, EnumerationFollowsTheArrayHeldAtEachStep) {
    MultiDimensionalArray<int> row(2);
    row.elements = {1, 2};
    std::vector<int> seen;
    for (int element : row) {
        seen.push_back(element);
        // The replacement happens after 1 was read at position 0. The next step reads position 1
        // of the new array, giving 20, and the loop runs on to the new length of four. Range-for
        // evaluates end() just once, so the end test has to consult the current length, and an
        // iterator pointing into the old vector would dangle.
        if (seen.size() == 1) row.elements = {10, 20, 30, 40};
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 20, 30, 40}));
}

TEST(MultiDimensionalArrayTest, EnumerationCannotBeReset) {
    MultiDimensionalArray<int> row(2);
    auto enumerator = row.begin();
    try {
        enumerator.Reset();
        FAIL() << "resetting must not be supported";
    } catch (const NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "Specified method is not supported.");
    }
}

}  // namespace
