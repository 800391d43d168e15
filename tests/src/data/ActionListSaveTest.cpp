/*
 * Checks how chapter and action progress is kept in memory and in progress.sav. The first
 * getInstance call loads the document, or creates it when there is none; setters then change
 * memory only, until applySettingsChange writes the file. The tests read the file directly to tell
 * those two states apart, and use restart to force a new load. They also fix what damaged or odd
 * documents read as.
 */
#include "src/data/ActionListSave.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "tests/src/data/SaveTestSupport.h"

using SaveTesting::readText;
using SaveTesting::writeText;
using TavroUtils::Interface::Data::ActionListSave;

namespace {

// Compared as exact text, so the key order, the space after the comma and the quotes around the
// numbers all count.
constexpr const char* FRESH = R"({"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"})";

class ActionListSaveTest : public SaveTesting::SaveTest {
protected:
    std::string progressFile() const { return readText(document("progress.sav")); }
};

TEST_F(ActionListSaveTest, FirstRunWritesTheFreshDocument) {
    ActionListSave& progress = ActionListSave::getInstance();
    EXPECT_EQ(progressFile(), FRESH);
    EXPECT_EQ(progress.currentChapterIndex(), 0);
    EXPECT_EQ(progress.currentActionIndex(), 0);
    // The second call must return the same object, since callers change progress through separate
    // getInstance calls.
    EXPECT_EQ(&ActionListSave::getInstance(), &progress);
}

TEST_F(ActionListSaveTest, PropertiesAloneDoNotWriteTheFile) {
    ActionListSave& progress = ActionListSave::getInstance();
    progress.setCurrentChapterIndex(3);
    progress.setCurrentActionIndex(5);
    EXPECT_EQ(progress.currentChapterIndex(), 3);
    EXPECT_EQ(progressFile(), FRESH);

    // After the restart the values come from the file again, so the unapplied 3 and 5 are gone.
    restart();
    EXPECT_EQ(ActionListSave::getInstance().currentChapterIndex(), 0);
    EXPECT_EQ(ActionListSave::getInstance().currentActionIndex(), 0);
}

TEST_F(ActionListSaveTest, AppliedPositionIsReadAfterARestart) {
    ActionListSave::getInstance().setCurrentChapterIndex(2);
    ActionListSave::getInstance().setCurrentActionIndex(7);
    ActionListSave::getInstance().applySettingsChange();
    EXPECT_EQ(progressFile(), R"({"CURRENT_CHAPTER":"2", "ACTION_INDEX":"7"})");

    restart();
    EXPECT_EQ(ActionListSave::getInstance().currentChapterIndex(), 2);
    EXPECT_EQ(ActionListSave::getInstance().currentActionIndex(), 7);
    EXPECT_EQ(progressFile(), R"({"CURRENT_CHAPTER":"2", "ACTION_INDEX":"7"})");
}

TEST_F(ActionListSaveTest, ResetDataWritesZeros) {
    ActionListSave& progress = ActionListSave::getInstance();
    progress.setCurrentChapterIndex(4);
    progress.setCurrentActionIndex(1);
    progress.applySettingsChange();
    // ResetData writes by itself; no applySettingsChange follows it here.
    progress.ResetData();
    EXPECT_EQ(progressFile(), FRESH);
    EXPECT_EQ(progress.currentChapterIndex(), 0);
}

TEST_F(ActionListSaveTest, IndexThatIsNoNumberReadsAsZero) {
    // The file is put in place before the first getInstance call, because that call reads it. One
    // bad index does not spoil the other.
    writeText(document("progress.sav"), R"({"CURRENT_CHAPTER":"4", "ACTION_INDEX":"next"})");
    ActionListSave& progress = ActionListSave::getInstance();
    EXPECT_EQ(progress.currentChapterIndex(), 4);
    EXPECT_EQ(progress.currentActionIndex(), 0);
}

TEST_F(ActionListSaveTest, AnIndexIsANumberOnlyWhenItsTextParsesAsAnInt) {
    struct Case {
        const char* json;  // the stored value of ACTION_INDEX
        std::optional<int> index;
    };
    // Quoted text may have outer white space, one sign and leading zeros, so " -00 " is 0. Text
    // that is empty, hexadecimal, doubly signed or beyond int range is no number, and neither is
    // an array or null. A bare JSON 3 is accepted like "3".
    const Case cases[] = {
        {R"("0")", 0},
        {R"(" -00 ")", 0},
        {R"("+0")", 0},
        {R"("-7")", -7},
        {R"("2147483647")", 2147483647},
        {R"("")", {}},
        {R"("next")", {}},
        {R"("+-0")", {}},
        {R"("99999999999")", {}},
        {R"("0x1")", {}},
        {R"([0])", {}},
        {R"(null)", {}},
        {"3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        writeText(document("progress.sav"),
                  std::string(R"({"CURRENT_CHAPTER":"1", "ACTION_INDEX":)") + c.json + "}");
        restart();
        ActionListSave& progress = ActionListSave::getInstance();
        EXPECT_EQ(progress.actionIndexIfNumber(), c.index);
        // The plain getter hides the difference between a stored 0 and a value that is no number;
        // only the optional one shows it.
        EXPECT_EQ(progress.currentActionIndex(), c.index.value_or(0));
        EXPECT_EQ(progress.chapterIndexIfNumber(), 1);
    }
    // A missing member counts as the number 0, unlike a member that is present but null, which
    // gives no value.
    writeText(document("progress.sav"), R"({"OTHER":"1"})");
    restart();
    EXPECT_EQ(ActionListSave::getInstance().chapterIndexIfNumber(), 0) << "a missing member";
    EXPECT_EQ(ActionListSave::getInstance().actionIndexIfNumber(), 0);
}

TEST_F(ActionListSaveTest, UnreadableDocumentIsResetAndWrittenAtOnce) {
    writeText(document("progress.sav"), R"({"CURRENT_CHAPTER":"4", "ACTION)");
    // Capturing starts before getInstance, since the message is logged while the document loads.
    eng::LogCapture log;
    ActionListSave& progress = ActionListSave::getInstance();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info,
                             "Error while parsing save file, trying to fix by recreating file!"));
    EXPECT_EQ(progressFile(), FRESH);
    EXPECT_EQ(progress.currentChapterIndex(), 0);
}

TEST_F(ActionListSaveTest, DocumentWithoutTheKeysReadsZeroAndIsNotRewritten) {
    const std::string other = R"({"OTHER":"1"})";
    // This document is valid JSON, so it must survive loading untouched; only one that cannot be
    // parsed is replaced.
    writeText(document("progress.sav"), other);
    ActionListSave& progress = ActionListSave::getInstance();
    EXPECT_EQ(progress.currentChapterIndex(), 0);
    EXPECT_EQ(progressFile(), other);
}

}  // namespace
