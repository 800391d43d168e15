/*
 * Opens JSONSaveFile documents on real files in the fixture's data folder and checks how they are
 * read, looked up, changed and flushed. Assignments and lookups work on the document in memory,
 * and the disk is compared after flush() or right after opening, since these are the moments at
 * which the file may change. A table of stored texts decides for each whether opening reads it or
 * starts over. Log captures tell a quiet open from one that had to recreate the file. The last
 * tests cover how numbers and booleans turn into text and back.
 */
#include "src/data/JSONSaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "src/data/Crypto.h"
#include "tests/src/data/SaveTestSupport.h"

using SaveTesting::readText;
using SaveTesting::writeText;
using TavroUtils::Data::Crypto;
using TavroUtils::Data::Json;
using TavroUtils::Data::JSONSaveFile;

namespace {

// Has to equal the logged line exactly, because the open cases compare it with the complete list
// of Info texts.
constexpr const char* REPAIR = "Error while parsing save file, trying to fix by recreating file!";

using SaveFileTest = SaveTesting::SaveTest;

// A missing file is an ordinary first start: it is created with 0 bytes and logs no repair line,
// unlike a file that exists but is empty (the "Empty" case below).
TEST_F(SaveFileTest, MissingFileIsCreatedEmptyAndNotWrittenUntilFlush) {
    eng::LogCapture log;
    JSONSaveFile file("tavro", "settings", false, false);
    EXPECT_TRUE(file.newSaveFile);
    EXPECT_EQ(file.curSaveFile, Json::object());
    ASSERT_TRUE(std::filesystem::exists(document("settings.sav")));
    EXPECT_EQ(std::filesystem::file_size(document("settings.sav")), 0u);
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, REPAIR));

    file["A"] = 1;
    EXPECT_EQ(std::filesystem::file_size(document("settings.sav")), 0u);
    file.flush();
    // The int 1 is stored as text, hence the quotes around it.
    EXPECT_EQ(readText(document("settings.sav")), R"({"A":"1"})");
}

// What a file holds, opened plain or enciphered: whether it is read or started over.
struct OpenCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::string stored;
    bool encrypted;
    std::optional<Json> read;  // nothing: started over
};

// GoogleTest finds this by argument lookup and prints the short name instead of the stored bytes.
void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveFileOpenTest : public SaveTesting::SaveTest,
                         public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SaveFileOpenTest, ReadsADocumentOrStartsOver) {
    const OpenCase& c = GetParam();
    writeText(document("doc.sav"), c.stored);
    // Starts before the constructor, so that the entries are those of opening the document.
    eng::LogCapture log;
    JSONSaveFile file("tavro", "doc", c.encrypted, false);
    if (c.read) {
        EXPECT_FALSE(file.newSaveFile);
        EXPECT_EQ(file.curSaveFile, *c.read);
        // Reading must not rewrite the file: in "NumbersAndBooleans" the memory holds "7" while
        // the disk still has 7.
        EXPECT_EQ(readText(document("doc.sav")), c.stored);
        EXPECT_TRUE(log.entries().empty());
    } else {
        EXPECT_TRUE(file.newSaveFile);
        EXPECT_EQ(file.curSaveFile, Json::object());
        // Starting over empties the file at once, without waiting for a flush.
        EXPECT_EQ(readText(document("doc.sav")), "");
        EXPECT_EQ(log.texts(eng::LogLevel::Info), std::vector<std::string>{REPAIR});
    }
}

const std::string PLAIN = R"({"A":"1", "B":"x"})";
// Must stay below PLAIN: globals of one source file are initialised in order, and this one reads
// the other.
const std::string ENCIPHERED = Crypto().Encrypt(PLAIN);

// "EmptyObject" and "Empty" both end with an empty object in memory, but only the first counts as
// read. "Array" and "Text" are valid JSON and still start over, because the root must be an
// object. "Truncated" loses its last three characters and so ends inside the string of "B". The
// mixed cases show that a text opened with the wrong encrypted flag starts over as well.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveFileOpenTest,
    ::testing::Values(OpenCase{"Plain", PLAIN, false, Json::parse(PLAIN)},
                      OpenCase{"Enciphered", ENCIPHERED, true, Json::parse(PLAIN)},
                      OpenCase{"NumbersAndBooleans", R"({"n":7, "b":false})", false,
                               Json::parse(R"({"n":"7", "b":"false"})")},
                      OpenCase{"EmptyObject", "{}", false, Json::object()},
                      OpenCase{"Empty", "", false, std::nullopt},
                      OpenCase{"WhiteSpace", " \n\t\r ", false, std::nullopt},
                      OpenCase{"Array", R"(["A", "1"])", false, std::nullopt},
                      OpenCase{"Text", R"("A")", false, std::nullopt},
                      OpenCase{"Truncated", PLAIN.substr(0, PLAIN.size() - 3), false, std::nullopt},
                      OpenCase{"PlainOpenedEnciphered", PLAIN, true, std::nullopt},
                      OpenCase{"EncipheredOpenedPlain", ENCIPHERED, false, std::nullopt},
                      OpenCase{"EmptyOpenedEnciphered", "", true, std::nullopt},
                      OpenCase{"TruncatedCipher", ENCIPHERED.substr(0, 12), true, std::nullopt},
                      OpenCase{"EncipheredArray", Crypto().Encrypt("[1]"), true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored document is valid, so only the last constructor argument can be the cause of the
// empty file. Starting over on request is no repair and logs none.
TEST_F(SaveFileTest, ForceNewStartsOverWithoutTheRepairLine) {
    writeText(document("doc.sav"), PLAIN);
    eng::LogCapture log;
    JSONSaveFile file("tavro", "doc", false, true);
    EXPECT_TRUE(file.newSaveFile);
    EXPECT_EQ(file.curSaveFile, Json::object());
    EXPECT_EQ(readText(document("doc.sav")), "");
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, REPAIR));
}

TEST_F(SaveFileTest, FolderThatCannotBeMadeReachesTheCaller) {
    // A regular file stands where a parent folder is needed, so no folder can be created below it.
    writeText(data.path() / "plainfile", "x");
    eng::platform::setPersistentDataPath(data.path() / "plainfile" / "below");
    EXPECT_THROW(JSONSaveFile("tavro", "doc", false, false), std::filesystem::filesystem_error);
}

// The ending decides whether anything is removed, and then every ".sav" goes, also inside the
// name: "my.savings.sav" becomes "myings". "game.sav.bak" does not end in ".sav", stays whole and
// is stored as "game.sav.bak.sav".
TEST_F(SaveFileTest, NameEndingInSavLosesEveryOccurrence) {
    struct Case {
        const char* given;
        const char* fName;
    };
    for (const Case c :
         {Case{"progress.sav", "progress"}, Case{"progress", "progress"}, Case{"a.sav.sav", "a"},
          Case{"my.savings.sav", "myings"}, Case{"game.sav.bak", "game.sav.bak"}}) {
        JSONSaveFile file("tavro", c.given, false, false);
        EXPECT_EQ(file.fName, c.fName) << c.given;
        EXPECT_EQ(file.path(), data.path().string() + "/" + c.fName + ".sav") << c.given;
        EXPECT_TRUE(std::filesystem::exists(file.path())) << c.given;
    }
}

TEST_F(SaveFileTest, BothNamesOpenTheSameFile) {
    JSONSaveFile written("tavro", "progress.sav", false, false);
    written["CURRENT_CHAPTER"] = 2;
    written.flush();
    // The first document is still alive here, so the 2 can only have come through its flush(), not
    // through a destructor.
    JSONSaveFile read("tavro", "progress", false, false);
    EXPECT_FALSE(read.newSaveFile);
    EXPECT_EQ(read["CURRENT_CHAPTER"].asInt(), 2);
}

TEST_F(SaveFileTest, DeclaredDefaultIsStoredWhenLookedUpAndWrittenOnFlush) {
    JSONSaveFile file("tavro", "settings", false, false);
    file.DEFAULT_VALUES["SFX_VOLUME"] = "0.8";
    file.DEFAULT_VALUES["LANGUAGE"] = "ro";
    // Declaring a default does not put it into the document.
    EXPECT_FALSE(file.HasFlag("SFX_VOLUME"));

    // The lookup copies "0.8" into the document, which is why HasFlag() and flush() see it
    // afterwards. LANGUAGE stays out of the file for lack of a lookup.
    EXPECT_FLOAT_EQ(file["SFX_VOLUME"].asFloat(), 0.8f);
    EXPECT_TRUE(file.HasFlag("SFX_VOLUME"));
    EXPECT_FALSE(file.HasFlag("LANGUAGE"));  // never looked up
    file.flush();
    EXPECT_EQ(readText(document("settings.sav")), R"({"SFX_VOLUME":"0.8"})");
}

TEST_F(SaveFileTest, StoredValueWinsOverTheDefault) {
    JSONSaveFile file("tavro", "settings", false, false);
    file.DEFAULT_VALUES["SFX_VOLUME"] = "0.8";
    // Once the key is stored, the default is no longer consulted.
    file["SFX_VOLUME"] = 0.25f;
    EXPECT_FLOAT_EQ(file["SFX_VOLUME"].asFloat(), 0.25f);
}

// The refusal comes from the conversion and not from operator[], since the assignment further down
// passes through the same operator without throwing. A declared key is read from its default as
// usual.
TEST_F(SaveFileTest, ProtectedDocumentRefusesUndeclaredKeysButStoresThem) {
    JSONSaveFile file("tavro", "settings", false, false);
    file.isProtected = true;
    file.DEFAULT_VALUES["QUALITY"] = "2";
    EXPECT_EQ(file["QUALITY"].asInt(), 2);
    try {
        file["VOLUME"].asInt();
        FAIL() << "an undeclared key of a protected document must be refused";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(),
                     "Value VOLUME does not exist and was not declared in DEFAULT_VALUES");
    }
    // The refused lookup must not leave a member behind, or the next one would find it and
    // succeed.
    EXPECT_FALSE(file.HasFlag("VOLUME"));

    file["VOLUME"] = 3;  // a store is no lookup
    EXPECT_EQ(file["VOLUME"].asInt(), 3);
}

// In an unprotected document asInt(), asFloat() and asBool() store the value they fall back to, as
// "0", "0" and "false". asString() and json() answer with an empty text and null and store
// nothing, so "S" and "J" are absent at the end.
TEST_F(SaveFileTest, UnknownKeyReadAsANumberOrBooleanIsStored) {
    JSONSaveFile file("tavro", "doc", false, false);
    EXPECT_EQ(file["I"].asInt(), 0);
    EXPECT_EQ(file["F"].asFloat(), 0.0f);
    EXPECT_FALSE(file["B"].asBool());
    EXPECT_EQ(file["S"].asString(), "");
    EXPECT_TRUE(file["J"].json().is_null());
    EXPECT_EQ(file.curSaveFile, Json::parse(R"({"I":"0", "F":"0", "B":"false"})"));
}

TEST_F(SaveFileTest, EncipheredDocumentIsWrittenEncipheredAndReadBack) {
    {
        JSONSaveFile file("tavro", "settings", true, false);
        file["NAME"] = "Ana";
        file.flush();
    }
    // Comparing with a fresh Encrypt() relies on equal text giving equal output, also from another
    // Crypto object.
    EXPECT_EQ(readText(document("settings.sav")), Crypto().Encrypt(R"({"NAME":"Ana"})"));
    JSONSaveFile again("tavro", "settings", true, false);
    EXPECT_EQ(again["NAME"].asString(), "Ana");
}

TEST_F(SaveFileTest, FlushLogsTheFolderAndTheText) {
    JSONSaveFile file("tavro", "doc", true, false);
    file["A"] = "1";
    // Starts after the assignment, so the two lines expected are those of flush(): the folder with
    // a closing slash, then the document's text.
    eng::LogCapture log;
    file.flush();
    EXPECT_EQ(
        log.texts(eng::LogLevel::Info),
        (std::vector<std::string>{"Loading from:" + data.path().string() + "/", R"({"A":"1"})"}));
}

// -- Values ------------------------------------------------------------------------------

TEST_F(SaveFileTest, NumbersAndBooleansAreStoredAsText) {
    JSONSaveFile file("tavro", "doc", false, false);
    file["int"] = 42;
    file["negative"] = -7;
    file["float"] = 0.126f;
    file["whole float"] = 1.0f;
    file["true"] = true;
    file["false"] = false;
    file["text"] = std::string(" as is ");
    file["json"] = Json::parse(R"({"n":3})");
    EXPECT_EQ(file.curSaveFile,
              Json::parse(R"({"int":"42", "negative":"-7", "float":"0.126", "whole float":"1",
                              "true":"true", "false":"false", "text":" as is ", "json":{"n":"3"}})"));
}

// Compares exactly and not within a tolerance, so the text must carry enough digits to give back
// the same float. 1/3 has no finite decimal form, and the smallest normal float and 3.4e38 lie
// near the ends of the range.
TEST_F(SaveFileTest, WrittenFloatsReadBackTheSame) {
    JSONSaveFile file("tavro", "doc", false, false);
    for (float value :
         {0.126f, 1.0f, -2.5f, 1e-7f, 3.4e38f, std::numeric_limits<float>::min(), 1.0f / 3.0f}) {
        file["f"] = value;
        EXPECT_EQ(file["f"].asFloat(), value) << file["f"].asString();
    }
}

// A number must fill the whole text apart from outer blanks and one sign; otherwise it reads as 0,
// so "1.5" is 0 as an int, not 1. "99999999999" does not fit an int and gives 0, but is 1e11 as a
// float. As a boolean only the empty text and "false", in either spelling shown, are false, so "0"
// is true.
TEST_F(SaveFileTest, TextReadAsNumbersAndBooleans) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    const Case cases[] = {
        {"12", 12, 12.0f, true},   {"-3", -3, -3.0f, true},  {" 7 ", 7, 7.0f, true},
        {"+4", 4, 4.0f, true},     {"1.5", 0, 1.5f, true},   {"1e3", 0, 1000.0f, true},
        {"abc", 0, 0.0f, true},    {"12abc", 0, 0.0f, true}, {"", 0, 0.0f, false},
        {"true", 0, 0.0f, true},   {"TRUE", 0, 0.0f, true},  {"false", 0, 0.0f, false},
        {"False", 0, 0.0f, false}, {"0", 0, 0.0f, true},     {"99999999999", 0, 1e11f, true},
        {"+-1", 0, 0.0f, true},
    };
    JSONSaveFile file("tavro", "doc", false, false);
    for (const Case& c : cases) {
        file["v"] = c.text;
        EXPECT_EQ(file["v"].asInt(), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(file["v"].asFloat(), c.asFloat) << '"' << c.text << '"';
        EXPECT_EQ(file["v"].asBool(), c.asBool) << '"' << c.text << '"';
        EXPECT_EQ(file["v"].asString(), c.text);
    }
}

}  // namespace
