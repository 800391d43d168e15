// A game started on its own goes through the first scene's start-up, without the logo,
// onto the playlist entry that plays it.

#include <gtest/gtest.h>

#include "interface_test_support.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"
#include "src/interface/StandaloneGame.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;
using TavroUtils::Sound::SoundManager;

namespace {

// Adds one helper to the shared flow fixture, whose engine and log capture the tests use directly.
// Opening a game only starts a run of scene changes, so a test has to step the engine until the
// wanted scene has settled.
class StandaloneGameTest : public InterfaceTesting::FlowTest {
protected:
    // Checks first and steps afterwards, so a scene that is already settled costs no frame. The
    // name alone is not enough, since the Navigator may still be loading. It gives up after 100
    // steps of 0.05 s, five seconds of engine time.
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

TEST_F(StandaloneGameTest, AGameIsPlayedWhenAGameOrJumperEntryLoadsItAndItsSceneExists) {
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
    // A scene counts as played only if a game or jumper entry loads it and its scene file exists.
    // The table therefore has one case for each half missing, plus a path in place of a plain
    // name.
    for (const Case& c : cases)
        EXPECT_EQ(StandaloneGame::isPlayed(engine, "StandaloneBook", c.scene), c.played) << c.scene;
    EXPECT_FALSE(StandaloneGame::isPlayed(engine, "NoSuchScene", "cap1game1"));
    EXPECT_FALSE(StandaloneGame::isPlayed(engine, "cap1game1", "cap1game1"))
        << "a first scene without a product configuration";

    // The first scene was only read: nothing woke, nothing was logged.
    EXPECT_EQ(ProductConfig::instance.get(), nullptr);
    // The playlist is static state shared with the running program, so asking about a game must
    // leave it empty.
    EXPECT_TRUE(ActionList::chapters.empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(StandaloneGameTest, OpensTheGameAfterTheStartUpWithThePlaylistOnItsEntry) {
    ASSERT_TRUE(StandaloneGame::open(engine, "StandaloneBook", "cap2game5"));
    EXPECT_EQ(engine.activeSceneName(), "StandaloneBook");
    // The volume changes while the first scene is still active. The SFX layer must have this value
    // by the time the game has settled, which the check of the layer below relies on.
    Data::SaveDataManager::getInstance().setSfxVolume(0.3f);
    ASSERT_TRUE(settledIn("cap2game5"));

    // Both indexes count from zero while the log message counts from one: chapter index 1 and
    // entry index 2 are logged as chapter 2, entry 3.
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
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Processing:cap2game5 - GAME - NONE"), 1);
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

// Two ways to fail: a scene that lacks the start-up object, which is also logged as an error, and
// a scene that does not exist. Both return false to the caller.
TEST_F(StandaloneGameTest, AFirstSceneWithoutGlobalInitCannotStartAGame) {
    EXPECT_FALSE(StandaloneGame::open(engine, "Book", "cap1game1"));
    EXPECT_EQ(log.count(eng::LogLevel::Error,
                        "The first scene \"Book\" has no GlobalInit to start cap1game1 from"),
              1);
    EXPECT_FALSE(StandaloneGame::open(engine, "NoSuchScene", "cap1game1"));
}

}  // namespace
