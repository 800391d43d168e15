/*
 * Checks two UTF-8 helpers: length in UTF-16 units and trimming of Unicode white space. Both must
 * work on whole code points, since the inputs mix characters of one to four bytes.
 */
#include "src/common/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TavroUtils::Common::trimWhiteSpace;
using TavroUtils::Common::utf16Length;

namespace {

TEST(Utf8TextTest, Utf16LengthCountsSurrogatePairsTwice) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    // Code points above U+FFFF need two units, so the last row counts 1 + 2 + 1 + 1 = 5 from nine
    // bytes.
    const std::vector<Case> cases{
        {"", 0}, {"abc", 3}, {"ă", 1}, {"€", 1}, {"😀", 2}, {"a😀ăb", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(Utf8TextTest, TrimRemovesUnicodeWhiteSpaceAtBothEnds) {
    struct Case {
        std::string text, trimmed;
    };
    const std::vector<Case> cases{
        {" \t\naa b\r\n ", "aa b"},
        {"\u00A0\u2003aa\u3000\u202F", "aa"},
        {"\u00A0 \u00A0", ""},
        {"ă", "ă"},
        {"😀 ", "😀"},
        {"\u200Baa", "\u200Baa"},  // zero-width space is not white space
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(trimWhiteSpace(c.text), c.trimmed) << c.text;
}

}  // namespace
