/*
 * Checks the text that layOut produces: a table of inputs with their exact results, the line
 * length at which a list breaks, the spelling of numbers, the messages for bad input, and the
 * project's own content files. Two properties come back throughout. Laying out a text that is
 * already laid out must change nothing, and where results are parsed again they must hold the same
 * JSON as the input.
 */
#include "tools/scene-format/scene_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

using scene_format::layOut;
using scene_format::LayoutError;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// `what` is printed when a case fails and states the rule it shows. `expected` is also used as an
// input, so it has to be a complete layout with its final newline.
struct LayoutCase {
    const char* what;
    const char* input;
    const char* expected;
};

class SceneLayoutCasesTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SceneLayoutCasesTest, LaysOutTheTextAsTheRulesSay) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(layOut(c.input), c.expected) << c.what;
    // formatScenes decides whether a file is laid out by comparing it with layOut's result, so a
    // layout that changed on a second pass would make --check complain about files just rewritten.
    EXPECT_EQ(layOut(c.expected), c.expected) << c.what << ": laid out text stays as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLayoutCasesTest,
    ::testing::Values(
        LayoutCase{"a position of one number a line becomes one line",
                   "{\"name\":\"A\",\n\"position\": [\n  0,\n  4.35,\n  0\n]}",
                   "{ \"name\": \"A\", \"position\": [0, 4.35, 0] }\n"},
        LayoutCase{"components are one a line, the short flat ones on one line",
                   R"({"components":[{"type":"CircleCollider2D","radius":1.2},{"type":"Camera",
                     "size":5.4,"backgroundColor":"#4fc3f7","clearFlags":"SolidColor",
                     "orthographic":true,"depth":-1}]})",
                   "{\n"
                   "  \"components\": [\n"
                   "    { \"type\": \"CircleCollider2D\", \"radius\": 1.2 },\n"
                   "    {\n"
                   "      \"type\": \"Camera\",\n"
                   "      \"size\": 5.4,\n"
                   "      \"backgroundColor\": \"#4fc3f7\",\n"
                   "      \"clearFlags\": \"SolidColor\",\n"
                   "      \"orthographic\": true,\n"
                   "      \"depth\": -1\n"
                   "    }\n"
                   "  ]\n"
                   "}\n"},
        LayoutCase{
            "an object holding an object is expanded, a list of lists too",
            R"({"fillRect":{"ref":"A/Fill","component":"RectTransform"},"grid":[[1,2],[3]]})",
            "{\n"
            "  \"fillRect\": { \"ref\": \"A/Fill\", \"component\": \"RectTransform\" },\n"
            "  \"grid\": [\n"
            "    [1, 2],\n"
            "    [3]\n"
            "  ]\n"
            "}\n"},
        LayoutCase{"empty lists and objects stay closed, also inside flat objects",
                   R"({"objects":[],"templates":[{}],"o":{"a":[],"b":{}}})",
                   "{\n"
                   "  \"objects\": [],\n"
                   "  \"templates\": [\n"
                   "    {}\n"
                   "  ],\n"
                   "  \"o\": { \"a\": [], \"b\": {} }\n"
                   "}\n"},
        LayoutCase{"a list too long for a line gets one value a line",
                   R"({"clips":["sounds/names/cap1.wav","sounds/names/cap2.wav",
                     "sounds/names/cap3.wav","sounds/names/cap4.wav"]})",
                   "{\n"
                   "  \"clips\": [\n"
                   "    \"sounds/names/cap1.wav\",\n"
                   "    \"sounds/names/cap2.wav\",\n"
                   "    \"sounds/names/cap3.wav\",\n"
                   "    \"sounds/names/cap4.wav\"\n"
                   "  ]\n"
                   "}\n"},
        LayoutCase{"keys keep their order, also when one is written twice",
                   R"({"z":1,"a":2,"m":3,"a":4,"q":{"k":[1,2,3],"n":null}})",
                   "{\n"
                   "  \"z\": 1,\n"
                   "  \"a\": 2,\n"
                   "  \"m\": 3,\n"
                   "  \"a\": 4,\n"
                   "  \"q\": { \"k\": [1, 2, 3], \"n\": null }\n"
                   "}\n"},
        LayoutCase{"strings keep their escapes and a plain top value stays plain",
                   "  \"Sc\\u0103derea \\\"2\\\" \\/ \\n\"  ",
                   "\"Sc\\u0103derea \\\"2\\\" \\/ \\n\"\n"},
        LayoutCase{"a byte order mark is dropped, as the parser skips it", "\xEF\xBB\xBF[1,\t2]",
                   "[1, 2]\n"}));

// `{"a": ["…"]}`, with `"b": 1` after "a" when `comma`, whose "a" line is `width`
// characters wide once laid out: `  "a": ["…"],`.
std::string withLineOf(std::size_t width, const std::string& letter, bool comma) {
    std::string text;
    // The fixed part `  "a": ["` takes 9 characters and `"]` takes 2, so a width of 100 needs 89
    // letters, or 88 when a comma follows. A width below 11 plus the comma would wrap around, as
    // the subtraction is unsigned.
    for (std::size_t i = 0; i < width - 11 - comma; ++i) text += letter;
    return "{\"a\": [\"" + text + "\"]" + (comma ? ", \"b\": 1" : "") + "}";
}

TEST(SceneLayoutTest, AListStaysOnALineOfAHundredCharactersWithTheCommaAfterIt) {
    // "ă" is one character but two bytes in UTF-8, so a limit counted in bytes would break its
    // list far too early.
    for (const std::string letter : {"a", "ă"}) {
        for (bool comma : {false, true}) {
            SCOPED_TRACE(letter + (comma ? " with a comma" : ""));
            // At 100 the list stays whole although the object around it is expanded: on a single
            // line the object without "b" would need 102 characters, as its braces and their
            // spaces take 4 where the indent takes 2.
            EXPECT_NE(layOut(withLineOf(100, letter, comma)).find("\"a\": [\""), std::string::npos);
            EXPECT_NE(layOut(withLineOf(101, letter, comma)).find("\"a\": [\n"), std::string::npos);
        }
    }
}

// Numbers whose text nlohmann::json would print otherwise (shown after each) keep the text
// they were written with.
TEST(SceneLayoutTest, NumbersKeepTheTextTheyWereWrittenWith) {
    // The list mixes spellings that lose something when read into a number and printed again. For
    // example, 0.10000000000000001 is the same double as 0.1, and 18446744073709551616 is 2^64,
    // one more than an unsigned 64-bit integer can hold, so it is read as a double.
    const char* numbers[] = {
        "0.1",                       // 0.1
        "0.10000000000000001",       // 0.1
        "1.0",                       // 1.0
        "1.50",                      // 1.5
        "1E2",                       // 100.0
        "1e+2",                      // 100.0
        "-0",                        // 0
        "-0.0",                      // -0.0
        "5e-324",                    // 5e-324
        "1e-7",                      // 1e-07
        "0.0000001",                 // 1e-07
        "3.141592653589793238",      // 3.141592653589793
        "-1.4000000000000004",       // -1.4000000000000004
        "123456789012345678901234",  // 1.2345678901234569e+23
        "18446744073709551616",      // 1.8446744073709552e+19
        "-9223372036854775808",      // -9223372036854775808
    };
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        // The line breaks around the number make sure the list is really laid out anew and not
        // just passed through.
        const std::string input = std::string("{\"position\":[\n") + number + ",\n2]}";
        const std::string expected = std::string("{ \"position\": [") + number + ", 2] }\n";
        const std::string output = layOut(input);
        EXPECT_EQ(output, expected);
        // Compares values, where the check above compares text.
        EXPECT_EQ(Json::parse(output), Json::parse(input));
    }
}

TEST(SceneLayoutTest, TextThatIsNotOneJsonValueFailsWithTheParsersPlace) {
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"", "unexpected end of input"},         {"{\n  \"a\": 1,\n}", "line 3, column 1"},
        {"[1, 2] [3]", "expected end of input"}, {"[1e400]", "number overflow"},
        {"{\"a\": \"unfinished}", "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        try {
            layOut(c.input);
            // Reached only when layOut did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error";
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // formatScenes prints this text to the user after the file's path, so the JSON
            // library's own prefix must not be in it.
            EXPECT_FALSE(std::string(e.what()).starts_with("[json.exception"));
        }
    }
}

TEST(SceneLayoutTest, EveryContentFileReadsBackAsTheSameJsonAndIsLaidOutOnce) {
    const fs::path content = fs::path(TAVRO_SOURCE_DIR) / "content";
    int files = 0;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const std::string output = layOut(text.str());
            // ordered_json keeps keys in the order they were written and compares them in that
            // order, so a key that moved would fail here as well.
            EXPECT_EQ(Json::parse(output), Json::parse(text.str()));
            EXPECT_EQ(layOut(output), output);
            ++files;
        }
    // Without a minimum count the test would pass when the folders hold no JSON files at all.
    EXPECT_GT(files, 30);
}

}  // namespace
