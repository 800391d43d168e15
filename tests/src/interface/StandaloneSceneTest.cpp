// A scene of the book started on its own goes through the first scene's start-up, without
// the logo: a game onto the playlist entry that plays it, a screen behind the loading screen
// on the chapter of the stored progress, the difficulty choice from its entry.

#include <gtest/gtest.h>

#include <fstream>

#include "interface_test_support.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"
#include "src/interface/StandaloneScene.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;
using TavroUtils::Sound::SoundManager;

namespace {

// Adds only a bounded wait to the shared flow fixture. The engine, the captured log and the data
// folder used below come from that base class.
class StandaloneSceneTest : public InterfaceTesting::FlowTest {
protected:
    // Steps the engine until the wanted scene is active and the navigator has finished loading.
    // Both are needed, since a matching scene name alone would let a test look while a load is
    // still going on. The check comes before the step, so a scene that is already settled costs no
    // frame. The limit is 100 steps of 0.05 s, 5 s of game time, after which it returns false
    // instead of hanging.
    bool settledIn(const std::string& scene) {
        for (int i = 0; i < 100; ++i) {
            if (engine.activeSceneName() == scene &&
                !Navigation::Navigator::getInstance().isLoading())
                return true;
            engine.step(0.05f);
        }
        return false;
    }
};

// Each row lacks at most one thing that a played game needs, so a false answer points at the
// entry, its type or the scene file. The paths in the last row must be refused as names.
TEST_F(StandaloneSceneTest, AGameIsPlayedWhenAGameOrJumperEntryLoadsItAndItsSceneExists) {
    struct Case {
        const char* scene;
        bool played;
    } const cases[] = {
        {"cap1game1", true},       {"cap2game5", true},  // after its difficulty entry
        {"cap3game1", false},                            // an entry, but no scene file
        {"cap2game1", false},                            // a scene file, but no entry
        {"cap1part1", false},                            // a video entry
        {"StandaloneBook", false}, {"../scenes/cap1game1", false},
    };
    // The non-fatal check lets the remaining rows run after one fails, and the scene name in the
    // message tells which row it was.
    for (const Case& c : cases)
        EXPECT_EQ(StandaloneScene::isPlayed(engine, "StandaloneBook", c.scene), c.played)
            << c.scene;
    EXPECT_FALSE(StandaloneScene::isPlayed(engine, "NoSuchScene", "cap1game1"));
    EXPECT_FALSE(StandaloneScene::isPlayed(engine, "cap1game1", "cap1game1"))
        << "a first scene without a product configuration";

    // The first scene was only read: nothing woke, nothing was logged.
    EXPECT_EQ(ProductConfig::instance.get(), nullptr);
    EXPECT_TRUE(ActionList::chapters.empty());
    EXPECT_TRUE(log.entries().empty());
}

// The call to open returns with the first scene active. The game arrives only in later steps,
// which is why the test waits before it looks at the playlist.
TEST_F(StandaloneSceneTest, OpensTheGameAfterTheStartUpWithThePlaylistOnItsEntry) {
    ASSERT_TRUE(StandaloneScene::open(engine, "StandaloneBook", "cap2game5"));
    EXPECT_EQ(engine.activeSceneName(), "StandaloneBook");
    // Set while the first scene is still the active one, so the SFX layer must show 0.3 once the
    // game has settled.
    Data::SaveDataManager::getInstance().setSfxVolume(0.3f);
    ASSERT_TRUE(settledIn("cap2game5"));

    // Positions count from zero while the log counts from one: chapter index 1 and entry index 2
    // are logged as chapter 2, entry 3.
    EXPECT_EQ(ActionList::currentChapterIndex, 1);
    ASSERT_NE(ActionList::currentChapter(), nullptr);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
    EXPECT_NE(ProductConfig::instance.get(), nullptr) << "the configuration stays for the game";
    EXPECT_EQ(TavroUtils::Data::SettingsFactory::Settings(), &Data::SaveDataManager::getInstance());
    EXPECT_TRUE(Navigation::Navigator::getInstance().loadingScreenTemplate());
    EXPECT_FLOAT_EQ(SoundManager::getInstance()->getLayerByName("SFX")->Volume(), 0.3f);
    EXPECT_EQ(MovieConfig::lastInstance, nullptr) << "no logo";
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Loading:VideoPlayer"), 0);
    EXPECT_EQ(log.count(eng::LogLevel::Info,
                        "Opening cap2game5 from its playlist entry: chapter 2, entry 3"),
              1);
    // The NONE subtype shows that the plain game entry was processed, not the difficulty entry
    // that comes before it.
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Processing:cap2game5 - GAME - NONE"), 1);
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

// A name counts only if the book knows it as a screen and its scene file exists. Revista fails the
// second condition, Book and cap1game1 the first.
TEST_F(StandaloneSceneTest, TheBooksScreensWithASceneFileAreBookScreens) {
    struct Case {
        const char* scene;
        bool screen;
    } const cases[] = {
        {"Interface", true},
        {"Interface_Capitol", true},
        {"DifficultySelector", true},
        {"VideoPlayer", true},
        {"Revista", false},  // a screen of the book, but no scene file here
        {"Book", false},
        {"cap1game1", false},
        {"", false},
        {"../content/scenes/Interface", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StandaloneScene::isBookScreen(engine, c.scene), c.screen) << c.scene;
}

TEST_F(StandaloneSceneTest, AScreenOpensBehindTheLoadingScreenOnTheStoredChapter) {
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the start-up can read it. The stored numbers are strings and count from zero, so they come
    // back unchanged as indices 1 and 3.
    std::ofstream(data_ / "progress.sav") << R"({"CURRENT_CHAPTER":"1", "ACTION_INDEX":"3"})";
    ASSERT_TRUE(StandaloneScene::open(engine, "StandaloneBook", "Interface_Capitol"));
    ASSERT_TRUE(settledIn("Interface_Capitol"));
    EXPECT_EQ(ActionList::currentChapterIndex, 1);
    ASSERT_NE(ActionList::currentChapter(), nullptr);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 3);
    EXPECT_EQ(TavroUtils::Data::SettingsFactory::Settings(), &Data::SaveDataManager::getInstance());
    EXPECT_EQ(MovieConfig::lastInstance, nullptr) << "no logo";
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Loading:VideoPlayer"), 0);
    // Exactly one logged load means the start-up goes straight to the screen, with no other stop
    // on the way.
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Loading:Interface_Capitol"), 1);
    EXPECT_TRUE(Navigation::Navigator::getInstance().loadingScreenTemplate());
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
    // A load without the loading screen would have warned.
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

TEST_F(StandaloneSceneTest, TheDifficultyChoiceOpensFromTheFirstDifficultyEntry) {
    ASSERT_TRUE(StandaloneScene::open(engine, "StandaloneBook", "DifficultySelector"));
    ASSERT_TRUE(settledIn("DifficultySelector"));
    EXPECT_EQ(ActionList::currentChapterIndex, 1);
    ASSERT_NE(ActionList::currentChapter(), nullptr);
    // This is the entry just before index 2, where the test that opens cap2game5 lands. The entry
    // carries the game's name, so the log shows cap2game5 although the scene that opens is
    // DifficultySelector.
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Processing:cap2game5 - GAME - GAME_DIFICULTY"), 1);
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
}

// Both calls must return false and not throw. The error is counted before the second call, so it
// belongs to the scene that has no GlobalInit.
TEST_F(StandaloneSceneTest, AFirstSceneWithoutGlobalInitCannotStartAGame) {
    EXPECT_FALSE(StandaloneScene::open(engine, "Book", "cap1game1"));
    EXPECT_EQ(log.count(eng::LogLevel::Error,
                        "The first scene \"Book\" has no GlobalInit to start cap1game1 from"),
              1);
    EXPECT_FALSE(StandaloneScene::open(engine, "NoSuchScene", "cap1game1"));
}

}  // namespace
