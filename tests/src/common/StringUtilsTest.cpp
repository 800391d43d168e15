/*
 * Pins down the text helpers: resolution parsing, integer recognition, Base64 and word wrapping.
 * Most cases are tables that run one function over many inputs and print the input on failure.
 * Refused input must raise std::invalid_argument with an exact message, so the tests compare the
 * text as well as the type. Text is UTF-8 throughout, but wrapping measures it in UTF-16 units.
 */
#include "src/common/StringUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using TavroUtils::Common::StringUtils;

namespace {

// Compared character for character, so any change of spelling here must be made together with the
// message that is thrown.
constexpr const char* RESOLUTION_ERROR =
    "Input string was in wrong format, accaptable format is for ex. 1024x768";
constexpr const char* BASE64_ERROR =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, more than "
    "two padding characters, or an illegal character among the padding characters.";

TEST(StringUtilsTest, ResolutionRoundTrip) {
    EXPECT_EQ(StringUtils::resolutionToString({1024, 768, 60}), "1024x768");
    EXPECT_EQ(StringUtils::stringToResolution("1280x720"), (eng::Resolution{1280, 720, 0}));
    // Each number may carry a plus sign and surrounding white space. The third field, 60 in the
    // first line, is not part of the text and comes back as 0.
    EXPECT_EQ(StringUtils::stringToResolution(" +800 x600\t"), (eng::Resolution{800, 600, 0}));
    EXPECT_EQ(StringUtils::stringToResolution(StringUtils::resolutionToString({1920, 1080, 0})),
              (eng::Resolution{1920, 1080, 0}));
}

TEST(StringUtilsTest, StringToResolutionRefusesOtherForms) {
    // Both sides must be present, non-negative and within int range, and 3000000000 exceeds
    // 2147483647. The separator is a lower-case x, exactly once.
    for (const char* text : {"1280x720x1", "1280", "x720", "1280x", "1280x-1", "-1x720", "1280X720",
                             "12a0x720", "3000000000x720", ""}) {
        try {
            StringUtils::stringToResolution(text);
            // ADD_FAILURE records the miss and lets the loop go on to the remaining texts, where
            // FAIL would leave the test.
            ADD_FAILURE() << '"' << text << "\" must be refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), RESOLUTION_ERROR) << text;
        }
    }
}

TEST(StringUtilsTest, IsIntOfACharacterAcceptsDigitsOnly) {
    for (char c : {'0', '5', '9'}) EXPECT_TRUE(StringUtils::isInt(c)) << c;
    // '/' and ':' are the ASCII neighbours of '0' and '9', so they catch a range check that is off
    // by one.
    for (char c : {'a', ' ', '-', '+', '/', ':'}) EXPECT_FALSE(StringUtils::isInt(c)) << c;
}

TEST(StringUtilsTest, IsIntOfATextAcceptsWholeInt32Only) {
    for (const char* text :
         {"42", "-7", "+12", " 12 ", "\t5\n", "007", "2147483647", "-2147483648"}) {
        EXPECT_TRUE(StringUtils::isInt(std::string(text))) << '"' << text << '"';
    }
    // 2147483648 and -2147483649 each lie one step outside the int32 range whose ends are accepted
    // above.
    for (const char* text : {"", " ", "+", "-", "2147483648", "-2147483649", "99999999999999999999",
                             "1.0", "1 2", "12a", "0x1F", "--1", "1-"}) {
        EXPECT_FALSE(StringUtils::isInt(std::string(text))) << '"' << text << '"';
    }
}

TEST(StringUtilsTest, Base64EncodesAndDecodesUtf8Text) {
    struct Case {
        std::string text, encoded;
    };
    // The rows with f, fo and foo cover two, one and no padding characters. In the Romanian row
    // each of the two accented letters takes two bytes, so 8 letters and spaces become 10 bytes
    // and 16 encoded characters.
    const std::vector<Case> cases{
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {"Ăla bală", "xIJsYSBiYWzEgw=="},
        {"😀", "8J+YgA=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::Base64Encode(c.text), c.encoded) << c.text;
        EXPECT_EQ(StringUtils::Base64Decode(c.encoded), c.text) << c.encoded;
    }
}

TEST(StringUtilsTest, Base64OfLongTextStaysOnOneLine) {
    std::string text;
    // The text holds the byte values 0 to 99, so it begins with a NUL and includes control
    // characters. Its 100 bytes need 34 groups of three, hence 34 * 4 = 136 characters, well past
    // the 76 at which MIME encoders break lines.
    for (int i = 0; i < 100; ++i) text += static_cast<char>(i);
    const std::string encoded = StringUtils::Base64Encode(text);
    EXPECT_EQ(encoded.size(), 136u);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(StringUtils::Base64Decode(encoded), text);
}

TEST(StringUtilsTest, Base64DecodeIgnoresWhiteSpace) {
    EXPECT_EQ(StringUtils::Base64Decode("Zm9v\r\nYmFy"), "foobar");
    // The space falls between two groups: Zm9v gives foo and YmE= gives ba.
    EXPECT_EQ(StringUtils::Base64Decode(" Zm9v YmE= "), "fooba");
}

TEST(StringUtilsTest, Base64DecodeRefusesInvalidInput) {
    // Besides wrong lengths and misplaced padding, the list holds a control byte and a byte above
    // 0x7F. Neither counts as white space that may be skipped.
    for (const char* encoded : {"Z", "Zg=", "Zg===", "Zm9vY", "=", "====", "Zm=v",
                                "Zg==Zg==", "Zm9v!", "Zm9v-YmFy", "Zm9v\x01", "xIM=\xc4"}) {
        try {
            StringUtils::Base64Decode(encoded);
            ADD_FAILURE() << '"' << encoded << "\" must be refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), BASE64_ERROR) << encoded;
        }
    }
}

TEST(StringUtilsTest, WordWrap) {
    struct Case {
        const char* why;
        std::string input;
        int nrChar;
        std::string lineFeed;
        std::vector<std::string> lines;
    };
    // The limit applies to the line with its joining space: "aa bb" is exactly 5 and stays whole,
    // while adding " cc" would make 8 and wraps. Two emoji and a space measure 2 + 1 + 2 = 5, over
    // the limit of 4, although they are three code points. A word that is too long is never split;
    // it moves to a new line even when the current one is still empty, which explains the leading
    // empty line.
    const std::vector<Case> cases{
        {"wraps before the word that does not fit", "aa bb cc", 5, "\n", {"aa bb", "cc"}},
        {"a line may reach nrChar exactly", "aa bb", 5, "\n", {"aa bb"}},
        {"a white-space marker starts a line and vanishes", "aa\nbb cc", 20, "\n", {"aa", "bb cc"}},
        {"any other marker stays at the start", "aa|bb", 20, "|", {"aa", "| bb"}},
        {"consecutive markers give an empty line", "aa\n\nbb", 20, "\n", {"aa", "", "bb"}},
        {"a long first word leaves an empty line first",
         "abcdefgh x",
         5,
         "\n",
         {"", "abcdefgh", "x"}},
        {"a long later word stands alone", "a abcdefgh x", 5, "\n", {"a", "abcdefgh", "x"}},
        {"two spaces make an empty word", "aa  bb", 20, "\n", {"aa  bb"}},
        {"only the first word keeps its white space", "\taa \tbb", 20, "|", {"\taa bb"}},
        {"lengths count UTF-16 units, not bytes", "ăă ăă", 5, "\n", {"ăă ăă"}},
        {"a code point above U+FFFF counts twice", "😀 😀", 4, "\n", {"😀", "😀"}},
        {"empty input gives one empty line", "", 5, "\n", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::WordWrap(c.input, c.nrChar, c.lineFeed), c.lines) << c.why;
    }
}

TEST(StringUtilsTest, WordWrapRefusesAnEmptyMarker) {
    try {
        StringUtils::WordWrap("aa bb", 5, "");
        FAIL() << "an empty marker must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The line feed marker cannot be empty!");
    }
}

}  // namespace
