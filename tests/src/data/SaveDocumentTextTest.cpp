/*
 * Fixes the text form of a save document in both directions: toJsonText() writes it and
 * parseDocumentText() reads it, deciphering first when asked. Both turn numbers, booleans and null
 * into strings and keep the nesting of objects and arrays. Expected output is compared character
 * by character, so spacing and member order matter. Text that is not a single object makes the
 * reader throw.
 */
#include "src/data/DocumentText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using TavroUtils::Data::Crypto;
using TavroUtils::Data::Json;
using TavroUtils::Data::parseDocumentText;
using TavroUtils::Data::toJsonText;

namespace {

TEST(SaveDocumentTextTest, MembersInInsertionOrderSeparatedByCommaAndSpace) {
    Json document = Json::object();
    document["CURRENT_CHAPTER"] = "0";
    document["ACTION_INDEX"] = "0";
    EXPECT_EQ(toJsonText(document), R"({"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"})");

    document["CURRENT_CHAPTER"] = "3";  // a replaced value keeps its place
    document["A"] = "1";
    EXPECT_EQ(toJsonText(document), R"({"CURRENT_CHAPTER":"3", "ACTION_INDEX":"0", "A":"1"})");

    EXPECT_EQ(toJsonText(Json::object()), "{}");
}

TEST(SaveDocumentTextTest, EscapesTheSevenCharactersAndOtherControlCharacters) {
    struct Case {
        std::string value;
        std::string written;
    };
    const Case cases[] = {
        {"\\", R"("\\")"},
        {"\"", R"("\"")"},
        {"\b", R"("\b")"},
        {"\t", R"("\t")"},
        {"\n", R"("\n")"},
        {"\f", R"("\f")"},
        {"\r", R"("\r")"},
        {"/", R"("/")"},
        {"ăîșț", "\"ăîșț\""},
        // Other control characters as \u escapes, so the document stays readable.
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
    };
    const Crypto crypto;
    for (const Case& c : cases) {
        Json document = Json::object();
        document[c.value] = c.value;  // keys are escaped like values
        EXPECT_EQ(toJsonText(document), "{" + c.written + ":" + c.written + "}");
        // Looks the value up by the same characters, so the key has to survive the round trip too.
        EXPECT_EQ(parseDocumentText(toJsonText(document), false, crypto)[c.value], c.value);
    }
}

// Only leaves change: null becomes the text "null", while the empty array stays an array.
TEST(SaveDocumentTextTest, EveryLeafIsWrittenAsText) {
    const Json document =
        Json::parse(R"({"n":5, "f":0.5, "t":true, "z":null, "o":{"a":1, "b":[1, "x", []]}})");
    EXPECT_EQ(toJsonText(document),
              R"({"n":"5", "f":"0.5", "t":"true", "z":"null", "o":{"a":"1", "b":["1", "x", []]}})");
}

TEST(SaveDocumentTextTest, ReadLeavesAreKeptAsText) {
    const Crypto crypto;
    // The digits are kept as written, so 0.126 becomes "0.126".
    const Json read =
        parseDocumentText(R"({"n":5, "f":0.126, "t":true, "o":{"m":-3}})", false, crypto);
    EXPECT_EQ(read, Json::parse(R"({"n":"5", "f":"0.126", "t":"true", "o":{"m":"-3"}})"));
}

TEST(SaveDocumentTextTest, TextThatIsNoDocumentIsRefused) {
    const Crypto crypto;
    // "[1, 2]" and "5" are valid JSON but no objects, and "{} {}" has more text after a complete
    // document.
    for (const char* text : {"", " \t\r\n", "[1, 2]", "\"text\"", "5", "{", "{} {}", "{'a':'b'}"})
        EXPECT_ANY_THROW(parseDocumentText(text, false, crypto)) << text;
}

TEST(SaveDocumentTextTest, ByteOrderMarksOpenAlikePlainAndEnciphered) {
    const Crypto crypto;
    const std::string bom = "\xEF\xBB\xBF";
    // The loop asks only that both ways agree on opening or refusing, whatever the answer is. The
    // check after it settles one answer: a single mark before a document is skipped.
    for (const std::string& text : {bom + "{}", bom + bom + "{}", " " + bom + "{}", bom + " "}) {
        bool plainOpens = true;
        bool encipheredOpens = true;
        try {
            parseDocumentText(text, false, crypto);
        } catch (const std::exception&) {
            plainOpens = false;
        }
        try {
            parseDocumentText(crypto.Encrypt(text), true, crypto);
        } catch (const std::exception&) {
            encipheredOpens = false;
        }
        EXPECT_EQ(plainOpens, encipheredOpens) << text;
    }
    EXPECT_EQ(parseDocumentText(bom + R"({"a":"1"})", false, crypto), Json::parse(R"({"a":"1"})"));
}

TEST(SaveDocumentTextTest, EncipheredTextIsDecipheredFirst) {
    const Crypto crypto;
    const std::string stored = crypto.Encrypt(R"({"a":"1"})");
    EXPECT_EQ(parseDocumentText(stored, true, crypto), Json::parse(R"({"a":"1"})"));
    // A flag that does not match the text must throw in both directions instead of returning some
    // document.
    EXPECT_ANY_THROW(parseDocumentText(stored, false, crypto));
    EXPECT_ANY_THROW(parseDocumentText(R"({"a":"1"})", true, crypto));
}

}  // namespace
