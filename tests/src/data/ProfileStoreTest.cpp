/*
 * Checks how a book's loose progress and analytics documents move into profile 1, and how profiles
 * are listed, chosen and reported when damaged. The tests lay files in a data folder, call
 * ProfileStore::open or list, and compare the files and the returned profiles with what was laid.
 * Where saves or events are checked, choose comes first, so that they are read from and written to
 * the chosen profile's folder.
 */
#include "src/data/ProfileStore.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/analytics.h"
#include "src/data/ActionListSave.h"
#include "tests/src/data/SaveTestSupport.h"

using SaveTesting::readText;
using SaveTesting::writeText;
using TavroUtils::Data::Profile;
using TavroUtils::Data::ProfileStore;
using TavroUtils::Interface::Data::ActionListSave;
namespace fs = std::filesystem;

namespace {

// Compared as exact text after the move, so even the space after the comma has to survive; chapter
// 2 and action 5 are the numbers read back later.
constexpr const char* PROGRESS = R"({"CURRENT_CHAPTER":"2", "ACTION_INDEX":"5"})";
constexpr const char* LINES =
    "{\"date\":\"2026-12-01T10:00:00Z\",\"entries\":{\"game\":\"cap1game2\",\"state\":1},"
    "\"event\":\"gameOver\",\"gameTime\":12.5}\n"
    "{\"date\":\"2026-12-02T10:00:00Z\",\"entries\":{\"game\":\"cap1game3\",\"state\":0},"
    "\"event\":\"gameOver\",\"gameTime\":40.0}\n";
constexpr const char* SETTINGS = R"({"SFX_VOLUME":"0.4", "OFFLINE_VIDEO":"true"})";

class ProfileStoreTest : public SaveTesting::SaveTest {
protected:
    void writeBookWithoutProfiles() {
        writeText(document("progress.sav"), PROGRESS);
        writeText(document("analytics.jsonl"), LINES);
        writeText(document("settings.sav"), SETTINGS);
    }
    // Only builds the path; tests that add profiles 3 and 4 create their folders before writing.
    fs::path profileFile(int number, const std::string& name) const {
        return data.path() / "profiles" / std::to_string(number) / name;
    }
    // Checks both sides of the move: the documents are whole in profile 1, and neither the old
    // copies, the building folder nor the marker remains.
    void expectMovedIntact() const {
        EXPECT_EQ(readText(profileFile(1, "progress.sav")), PROGRESS);
        EXPECT_EQ(readText(profileFile(1, "analytics.jsonl")), LINES);
        EXPECT_FALSE(fs::exists(document("progress.sav")));
        EXPECT_FALSE(fs::exists(document("analytics.jsonl")));
        EXPECT_FALSE(fs::exists(data.path() / "profiles.moving"));
        EXPECT_FALSE(fs::exists(data.path() / "profiles" / "moved.json"));
        // The book's own settings (offline storage among them) stay where they were.
        EXPECT_EQ(readText(document("settings.sav")), SETTINGS);
    }
};

TEST_F(ProfileStoreTest, TheChildsDocumentsMoveIntoProfileOneAndAreReadThere) {
    writeBookWithoutProfiles();
    const std::vector<Profile> profiles = ProfileStore::open();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].number, 1);
    EXPECT_FALSE(profiles[0].damaged());
    expectMovedIntact();

    ProfileStore::choose(1);
    EXPECT_EQ(ActionListSave::getInstance().currentChapterIndex(), 2);
    EXPECT_EQ(ActionListSave::getInstance().currentActionIndex(), 5);
    // The event must be appended to the moved file, not start a new one at the old place.
    eng::platform::customEvent("gameOver", {{"game", "cap2game1"}, {"state", 1}});
    EXPECT_EQ(eng::platform::analyticsFile(), profileFile(1, "analytics.jsonl"));
    EXPECT_NE(readText(profileFile(1, "analytics.jsonl")).find("cap2game1"), std::string::npos);
    EXPECT_FALSE(fs::exists(document("analytics.jsonl")));

    // A later start finds the profiles in place and moves nothing again.
    restart();
    // A decoy at the old place: if the second start moved it, chapter 9 would be read below
    // instead of 2.
    writeText(document("progress.sav"), R"({"CURRENT_CHAPTER":"9", "ACTION_INDEX":"9"})");
    ProfileStore::open();
    ProfileStore::choose(1);
    EXPECT_EQ(ActionListSave::getInstance().currentChapterIndex(), 2);
}

// Lays by hand what an interrupted move leaves behind. Before the rename, the copy sits in
// profiles.moving with a half-written analytics file, so the result can be whole only if it comes
// from the old documents. After the rename, the copy in profiles is complete and the old documents
// are leftovers to delete. Both cases must end in the same state.
TEST_F(ProfileStoreTest, AStartCutShortIsRolledBackOrFinished) {
    struct Case {
        const char* what;
        bool committed;  // the rename of the new folder had happened
    };
    for (const Case c : {Case{"before the rename", false}, Case{"after the rename", true}}) {
        SCOPED_TRACE(c.what);
        // The first case leaves a finished profiles folder and no old documents, so both are
        // reset; otherwise the second case would not start from its own state.
        fs::remove_all(data.path() / "profiles");
        writeBookWithoutProfiles();
        const fs::path built = data.path() / (c.committed ? "profiles" : "profiles.moving");
        fs::create_directories(built / "1");
        writeText(built / "1" / "progress.sav", PROGRESS);
        writeText(built / "1" / "analytics.jsonl", c.committed ? LINES : "{\"half");
        writeText(built / "1" / "profile.sav", ProfileStore::profileText("", 0));
        writeText(built / "profiles.sav", ProfileStore::indexText({1}));
        // The marker lists the old documents that the move covers; expectMovedIntact requires it
        // to be gone after the start.
        writeText(built / "moved.json", R"(["progress.sav","analytics.jsonl"])");
        ASSERT_EQ(ProfileStore::open().size(), 1u);
        expectMovedIntact();
    }
}

TEST_F(ProfileStoreTest, AFreshBookGetsOneUnnamedProfile) {
    const std::vector<Profile> profiles = ProfileStore::open();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].name, "");
    EXPECT_EQ(profiles[0].picture, 0);
    ProfileStore::choose(1);
    // Fetched for its effect alone: after this the profile must have a progress file that starts
    // at chapter 0 and action 0.
    ActionListSave::getInstance();
    EXPECT_EQ(readText(profileFile(1, "progress.sav")),
              R"({"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"})");
    EXPECT_FALSE(fs::exists(document("progress.sav")));
}

TEST_F(ProfileStoreTest, DamagedOrMissingProfilesAreReportedAndTheOthersStillOpen) {
    ProfileStore::open();
    const fs::path root = data.path() / "profiles";
    // The list names four profiles, but only the first is good: 2 gets no folder, 3 gets a text
    // cut off after its key, and 4 gets picture 12. All four must still be returned, in list
    // order, with the problem told per profile.
    writeText(root / "profiles.sav", ProfileStore::indexText({1, 2, 3, 4}));
    // The quotes in the name check that profileText escapes them and that list restores them.
    writeText(profileFile(1, "profile.sav"), ProfileStore::profileText("Ana \"mica\"", 4));
    fs::create_directories(root / "3");
    writeText(profileFile(3, "profile.sav"), "{\"NAME\":");
    fs::create_directories(root / "4");
    writeText(profileFile(4, "profile.sav"), ProfileStore::profileText("Dan", 12));

    const std::vector<Profile> profiles = ProfileStore::list();
    ASSERT_EQ(profiles.size(), 4u);
    EXPECT_EQ(profiles[0].name, "Ana \"mica\"");
    EXPECT_EQ(profiles[0].picture, 4);
    EXPECT_FALSE(profiles[0].damaged());
    EXPECT_EQ(profiles[1].problem, "Dosarul profilului 2 lipseste.");
    EXPECT_EQ(profiles[2].problem, "Profilul 3 nu poate fi citit.");
    EXPECT_EQ(profiles[3].problem, "Profilul 4 nu poate fi citit.");  // no such picture

    // A damaged list falls back to the numbered folders that exist.
    writeText(root / "profiles.sav", "garbage");
    const std::vector<Profile> found = ProfileStore::list();
    // Folders 1, 3 and 4 exist, so profile 2, known only from the list, drops out and number 3
    // moves up to index 1.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].number, 3);

    // Damage to the list and to the other profiles must not keep profile 1 from being chosen and
    // saved.
    ProfileStore::choose(1);
    ActionListSave::getInstance().setCurrentChapterIndex(1);
    ActionListSave::getInstance().applySettingsChange();
    EXPECT_EQ(readText(profileFile(1, "progress.sav")),
              R"({"CURRENT_CHAPTER":"1", "ACTION_INDEX":"0"})");
}

}  // namespace
