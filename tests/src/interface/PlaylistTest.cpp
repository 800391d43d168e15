/*
 * Checks how the book's playlists drive navigation: a chapter's current entry is processed into a
 * start event or a movie configuration, and for some kinds of entry the position is stored. The
 * main fixture loads the Book scene, which supplies two chapters, and records the start events, so
 * a test sets an index, processes and compares requests, configuration and stored position. The
 * chapter list and the current chapter index are static and shared, so tests set the index before
 * they process. The last tests cover the product configuration, which builds that chapter list
 * when it wakes and refuses chapters with nothing to play.
 */
#include <gmock/gmock.h>

#include <limits>

#include "interface_test_support.h"
#include "src/data/ActionListSave.h"
#include "src/interface/IMovieConfigConsumer.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/InterfacePlayList/InterfaceActionNameParser.h"
#include "src/interface/InterfacePlayList/VirtualElement.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"

using namespace TavroUtils::Interface;
using namespace TavroUtils::Interface::InterfacePlayList;
using CapitolInterface::CapElementType;
using ::testing::ElementsAre;

namespace {

// When hasElement is false, elementType and number are fillers and are not compared.
struct ParseCase {
    ActionType type;
    ActionSubType subType;
    const char* target;
    bool hasElement;
    CapElementType elementType;
    int number;
};

TEST(InterfaceActionNameParser, ReadsTheTrailingNumberAndTheKind) {
    // A GAME_INTRO movie and a JUMPER both stand for a game, whereas a PART movie is a lesson. A
    // name without a trailing number gives -1, and a minus sign directly before the digits belongs
    // to the number, so "cap1game-3" gives -3. NONE entries and NON_VISUAL movies have no element
    // at all.
    const ParseCase cases[] = {
        {ActionType::GAME, ActionSubType::NONE, "cap1game3", true, CapElementType::GAME, 3},
        {ActionType::MOVIE, ActionSubType::PART, "cap2part12", true, CapElementType::LESSON, 12},
        {ActionType::MOVIE, ActionSubType::GAME_INTRO, "cap2part12", true, CapElementType::GAME,
         12},
        {ActionType::JUMPER, ActionSubType::PART, "cap1part4", true, CapElementType::GAME, 4},
        {ActionType::GAME, ActionSubType::NONE, "intro", true, CapElementType::GAME, -1},
        {ActionType::GAME, ActionSubType::NONE, "cap1game-3", true, CapElementType::GAME, -3},
        {ActionType::NONE, ActionSubType::NONE, "cap1game3", false, CapElementType::GAME, 0},
        {ActionType::MOVIE, ActionSubType::NON_VISUAL, "cap1part3", false, CapElementType::GAME, 0},
    };
    for (const ParseCase& c : cases) {
        InterfaceAction action(c.type, c.target, c.subType);
        auto element = action.parseName();
        ASSERT_EQ(element != nullptr, c.hasElement) << c.target;
        // No element was expected here, as the line above has confirmed, so there is nothing to
        // compare.
        if (!element) continue;
        EXPECT_EQ(element->getElementType(), c.elementType) << c.target;
        EXPECT_EQ(element->getElementID(), c.number) << c.target;
    }
    EXPECT_EQ(InterfaceAction(ActionType::GAME, "cap1game3", ActionSubType::NONE).ToString(),
              "cap1game3 - GAME - NONE");
}

// A video player that is open in its scene.
class FakePlayer : public eng::Component, public IMovieConfigConsumer {
public:
    // Counts the calls and leaves the configuration unconsumed, so a test can still look at it
    // afterwards.
    int configs = 0;
    void GetConfig() override { ++configs; }
};

class PlaylistTest : public InterfaceTesting::FlowTest {
protected:
    void SetUp() override {
        // The indexes used below rest on this scene's playlists. Chapter 0 has five entries:
        // cap1part1, cap1intro1, cap1game1 and two of type NONE. Chapter 1 has four, from the game
        // cap2game1 at 0 to a JUMPER at 3.
        ASSERT_TRUE(engine.loadSceneNow("Book"));
        ASSERT_EQ(ActionList::chapters.size(), 2u);
        log.clear();
        // Requests go out as start events; record them as the navigator sees them.
        Events::NavigationEventSystem::getInstance().NavigationStartEvent.add(
            [this](std::shared_ptr<Events::NavigationEventParams> p) {
                // Recorded as the number of the target type, a colon and the target. In the tests
                // below 1 is a game, 2 the difficulty selector and 3 a movie.
                requests.push_back(std::to_string(static_cast<int>(p->targetType)) + ":" +
                                   p->navigationTarget);
            });
    }
    ActionList& chapter(int i) { return *ActionList::chapters[static_cast<std::size_t>(i)]; }
    // The saved position as chapter and action, both counted from 0. It can lag behind the
    // playlist's own index, because game entries are not stored.
    std::pair<int, int> stored() {
        auto& save = Data::ActionListSave::getInstance();
        return {save.currentChapterIndex(), save.currentActionIndex()};
    }
    std::vector<std::string> requests;
};

TEST_F(PlaylistTest, ALessonPartBecomesAMovieRequestAndIsStored) {
    ActionList::currentChapterIndex = 0;
    // False processes the entry at the current index; true moves on by one first.
    chapter(0).ProccessAction(false);
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "cap1part1.mp4");
    EXPECT_TRUE(config->showControlUI);
    EXPECT_TRUE(config->skipable);
    EXPECT_TRUE(config->useLoadingScreen);
    EXPECT_FALSE(config->showRestartAndContinue);
    EXPECT_FALSE(config->isNonChapterVideo);
    EXPECT_EQ(config->targetScene, "");
    // The movie's name travels in the configuration, so the request itself has an empty target.
    EXPECT_THAT(requests, ElementsAre("3:"));
    EXPECT_EQ(stored(), std::make_pair(0, 0));
    // Other Info lines may appear as well; only these two are required.
    EXPECT_THAT(log.texts(eng::LogLevel::Info),
                ::testing::IsSupersetOf(
                    {"Action list processing called!", "Processing:cap1part1 - MOVIE - PART"}));
}

TEST_F(PlaylistTest, AGameIsRequestedButNotStored) {
    ActionList::currentChapterIndex = 0;
    // Advancing from the intro at 1 lands on cap1game1 at 2.
    chapter(0).currentIndex = 1;
    chapter(0).ProccessAction(true);
    EXPECT_THAT(requests, ElementsAre("1:cap1game1"));
    EXPECT_EQ(stored(), std::make_pair(0, 0)) << "a game entry leaves the stored progress alone";
    requests.clear();
    chapter(0).ProccessAction(false);
    EXPECT_THAT(requests, ElementsAre("1:cap1game1")) << "false processes the current entry again";
}

TEST_F(PlaylistTest, LandingOnANoneEntryProcessesAndStoresNothing) {
    ActionList::currentChapterIndex = 0;
    chapter(0).currentIndex = 2;
    chapter(0).ProccessAction(true);
    EXPECT_TRUE(requests.empty());
    // The index has moved on although the NONE entry at 3 caused no request and nothing was
    // stored.
    EXPECT_EQ(chapter(0).currentIndex, 3);
    EXPECT_EQ(stored(), std::make_pair(0, 0));
}

TEST_F(PlaylistTest, RunsOverIntoTheNextChapter) {
    ActionList::currentChapterIndex = 0;
    // The last entry of chapter 0, so advancing leaves the chapter and starts the next one at its
    // entry 0.
    chapter(0).currentIndex = 4;
    chapter(0).ProccessAction(true);
    EXPECT_EQ(ActionList::currentChapterIndex, 1);
    EXPECT_EQ(chapter(0).currentIndex, 2) << "rests on its last entry that is not NONE";
    EXPECT_EQ(chapter(1).currentIndex, 0);
    EXPECT_THAT(requests, ElementsAre("2:cap2game1")) << "the difficulty selector first";
    EXPECT_EQ(stored(), std::make_pair(0, 0)) << "a game entry is not stored";

    chapter(1).ProccessAction(true);  // NON_VISUAL movie: stored
    // Both numbers change at once: the move into chapter 1 was not stored when it happened,
    // because it landed on a game.
    EXPECT_EQ(stored(), std::make_pair(1, 1));
    chapter(1).currentIndex = 2;
    chapter(1).ProccessAction(true);  // a JUMPER is processed like a game and stored
    EXPECT_EQ(stored(), std::make_pair(1, 3));
    EXPECT_THAT(requests, ElementsAre("2:cap2game1", "3:", "1:cap2game1"));
}

TEST_F(PlaylistTest, TheEndOfTheBookStartsOverAtTheMainInterface) {
    // The last entry of the last chapter, so there is nothing left to advance to.
    ActionList::currentChapterIndex = 1;
    chapter(1).currentIndex = 3;
    auto& save = Data::ActionListSave::getInstance();
    save.setCurrentChapterIndex(1);
    save.setCurrentActionIndex(3);
    chapter(1).ProccessAction(true);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "end reached, resetting progress!"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:Interface"));
    EXPECT_EQ(ActionList::currentChapterIndex, 0);
    EXPECT_EQ(chapter(1).currentIndex, 0);
    EXPECT_TRUE(requests.empty()) << "nothing is processed";
    // The reset also reaches the saved progress, which was set to chapter 1, action 3 above.
    EXPECT_EQ(progress(), R"({"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"})");
    // The load has only been requested so far; the scene changes with the next frame.
    steps(1);
    EXPECT_EQ(engine.activeSceneName(), "Interface");
}

TEST_F(PlaylistTest, AMovieWhileThePlayerIsOpenReconfiguresIt) {
    // With a player component in the open scene, processing a movie calls its GetConfig and sends
    // no navigation request.
    ASSERT_TRUE(engine.loadSceneNow("VideoPlayer"));
    auto& player = engine.createObject("Player").addComponent<FakePlayer>();
    ActionList::currentChapterIndex = 0;
    chapter(0).currentIndex = 0;
    chapter(0).ProccessAction(true);
    EXPECT_EQ(player.configs, 1);
    EXPECT_TRUE(requests.empty());
    // Reads the configuration without consuming it. The entry is the intro at index 1, reached by
    // advancing from 0.
    EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "cap1intro1.mp4");
    EXPECT_EQ(stored(), std::make_pair(0, 1));
}

TEST_F(PlaylistTest, PositionsAndElements) {
    ActionList& c = chapter(0);
    c.currentIndex = 4;
    // At the last entry NextAction returns false and leaves the index where it is.
    EXPECT_FALSE(c.NextAction());
    EXPECT_EQ(c.currentIndex, 4);
    c.currentIndex = 9;
    EXPECT_EQ(c.CurrentAction().type, ActionType::NONE) << "past the end reads the last entry";
    // Unlike CurrentAction, which falls back to an entry inside the list, getActionAt gives null
    // for an index out of range.
    EXPECT_EQ(c.getActionAt(9), nullptr);
    EXPECT_EQ(c.getActionAt(-1), nullptr);

    VirtualElement game1(CapElementType::GAME, 1);
    // The search takes the first entry whose parsed element matches. cap1intro1 at 1 parses as
    // game 1 just as cap1game1 at 2 does, and it comes first.
    c.setCurrentActionFromElement(game1);
    EXPECT_EQ(c.currentIndex, 1) << "the intro stands for game 1 before the game itself";
    VirtualElement lesson7(CapElementType::LESSON, 7);
    try {
        // No entry parses as lesson 7, so this throws and does not return null.
        c.getActionFromElement(lesson7);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not find action with same definition as element!");
    }
    EXPECT_EQ(c.currentIndex, 1);

    ActionList::currentChapterIndex = 3;
    // Index 3 is beyond the two chapters and gives null.
    EXPECT_EQ(ActionList::currentChapter(), nullptr);
}

TEST_F(PlaylistTest, ResetReturnsToTheStoredPositionOfItsChapter) {
    auto& save = Data::ActionListSave::getInstance();
    save.setCurrentChapterIndex(1);
    save.setCurrentActionIndex(3);
    ActionList::currentChapterIndex = 1;
    // The stored position belongs to chapter 1, so this chapter takes up its action 3. Chapter 0,
    // reset further down, is not the stored one and goes back to 0.
    chapter(1).Reset();
    EXPECT_EQ(chapter(1).currentIndex, 3);
    ActionList::currentChapterIndex = 0;
    chapter(0).currentIndex = 2;
    chapter(0).Reset();
    EXPECT_EQ(chapter(0).currentIndex, 0);
}

TEST_F(PlaylistTest, ResetReadsAStoredPositionOutsideThePlaylistsAsTheNearestValidOne) {
    struct Case {
        int storedChapter, storedAction;
        int chapter;  // the chapter reset
        int index;
        std::pair<int, int> storedAfter;
        bool warns;
    };
    // An action outside the chapter becomes 0 and the chapter is kept: chapter 1 has four entries,
    // so 3 is still valid and 4 is not. A chapter outside the list turns the whole position into
    // 0, 0, and a valid action such as the 2 in {5, 2} is dropped with it.
    const Case cases[] = {
        {1, -1, 1, 0, {1, 0}, true}, {1, 4, 1, 0, {1, 0}, true},
        {1, 3, 1, 3, {1, 3}, false}, {5, 2, 0, 0, {0, 0}, true},
        {-1, 2, 0, 0, {0, 0}, true}, {0, std::numeric_limits<int>::min(), 0, 0, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.storedChapter << "/" << c.storedAction);
        auto& save = Data::ActionListSave::getInstance();
        save.setCurrentChapterIndex(c.storedChapter);
        save.setCurrentActionIndex(c.storedAction);
        log.clear();
        ActionList::currentChapterIndex = c.chapter;
        // A starting index that no case expects as its result, so each check proves that Reset has
        // moved it.
        chapter(c.chapter).currentIndex = 2;
        chapter(c.chapter).Reset();
        EXPECT_EQ(chapter(c.chapter).currentIndex, c.index);
        EXPECT_EQ(stored(), c.storedAfter) << "corrected in memory";
        EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), c.warns ? 1u : 0u);
        // The first Reset has already corrected the stored position, so the second finds a valid
        // one and has nothing to warn about.
        chapter(c.chapter).Reset();
        EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), c.warns ? 1u : 0u) << "warned once";
    }
}

TEST_F(PlaylistTest, APositionBeforeTheStartReadsAndPlaysTheFirstEntry) {
    ActionList& c = chapter(0);
    c.currentIndex = -1;
    // Reading treats an index before the start as the first entry.
    EXPECT_EQ(c.CurrentAction().target, "cap1part1");
    c.currentIndex = -3;
    ActionList::currentChapterIndex = 0;
    // Processing also brings the index itself back to 0, which is what gets stored.
    c.ProccessAction(false);
    EXPECT_EQ(c.currentIndex, 0);
    ASSERT_NE(MovieConfig::lastInstance, nullptr);
    EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "cap1part1.mp4");
    EXPECT_EQ(stored(), std::make_pair(0, 0));
}

TEST(ProductConfigTest, WarnsOfUndefinedStringsUnlessDebugAndRefusesUnplayableChapters) {
    eng::Engine engine;
    eng::LogCapture log;
    // The object is active, so the component wakes as it is added, before any of its fields could
    // be filled in.
    auto& config = engine.createObject("CONFIG").addComponent<ProductConfig>();
    EXPECT_EQ(ProductConfig::getInstance(), &config);
    EXPECT_TRUE(log.contains(
        eng::LogLevel::Warning,
        "The following are/is UNDEFINED: PRODUCT_NAME,PACKAGE_NAME,PRODUCT_ID,VERSION_STRING,"
        "SAVEFILE_FOLDER_NAME,SETTINGS_FILE_NAME,STREAMING_URL_BASE,DOWNLOAD_URL_BASE,"
        "VERSION_FILE_NAME,UPDATE_URL,CRASH_REPORTING_UUID,chapters"));
    EXPECT_TRUE(config.object().keptAcrossScenes());
    EXPECT_TRUE(ActionList::chapters.empty());
    log.clear();

    auto& debug = engine.createObject("CONFIG_DEBUG");
    // Kept inactive while the component is added, so that it wakes only at setActive(true), after
    // its chapters have been assigned.
    debug.setActive(false);
    auto& quiet = debug.addComponent<ProductConfig>();
    CapitolList onlyNone(1);
    onlyNone[0] = InterfaceAction(ActionType::NONE, "", ActionSubType::NONE);
    CapitolList good(1);
    good[0] = InterfaceAction(ActionType::GAME, "cap1game1", ActionSubType::NONE);
    // Chapters 1 and 4 hold just a NONE entry and chapter 2 is empty, so only the third can be
    // played. The messages count chapters from 1, the list from 0.
    quiet.chapters = {onlyNone, CapitolList(0), good, onlyNone};
    debug.setActive(true);
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
    EXPECT_THAT(log.texts(eng::LogLevel::Error),
                ElementsAre("Chapter 1 has no entry that can be played; it is shown unavailable",
                            "Chapter 2 has no entry that can be played; it is shown unavailable",
                            "Chapter 4 has no entry that can be played; it is shown unavailable"));
    // The refused chapters before the playable one keep their places, empty.
    ASSERT_EQ(ActionList::chapters.size(), 3u);
    EXPECT_EQ(ActionList::chapters[0]->count(), 0);
    EXPECT_EQ(ActionList::chapters[1]->count(), 0);
    ASSERT_EQ(ActionList::chapters[2]->count(), 1);
    EXPECT_EQ(ActionList::chapters[2]->getActionAt(0)->target, "cap1game1");
    // The index counts from 0. The refused fourth chapter has no place in the list, so 3 is out of
    // range, as is -1.
    for (const auto& [index, available] :
         {std::pair{-1, false}, std::pair{0, false}, std::pair{1, false}, std::pair{2, true},
          std::pair{3, false}})
        EXPECT_EQ(ProductConfig::isChapterAvailable(index), available) << index;
    EXPECT_EQ(ProductConfig::getInstance(), &quiet) << "the one that woke last";
}

// Does not load the Book scene, so the chapters are those the test configures itself.
class RefusedChapterTest : public InterfaceTesting::FlowTest {};

TEST_F(RefusedChapterTest, RunningOutOfAChapterPassesOverARefusedOneIntoTheNext) {
    auto& config = engine.createObject("CONFIG_DEBUG");
    config.setActive(false);
    CapitolList first(1), refused(1), third(1);
    first[0] = InterfaceAction(ActionType::MOVIE, "cap1part1", ActionSubType::PART);
    refused[0] = InterfaceAction(ActionType::NONE, "", ActionSubType::NONE);
    third[0] = InterfaceAction(ActionType::MOVIE, "cap3part1", ActionSubType::PART);
    config.addComponent<ProductConfig>().chapters = {first, refused, third};
    config.setActive(true);
    // The refused chapter keeps an empty place in the middle, so the third stays at index 2.
    ASSERT_EQ(ActionList::chapters.size(), 3u);
    ActionList::currentChapterIndex = 0;
    // Chapter 0 has a single entry, so advancing runs out of it at once; the empty chapter 1 has
    // nothing to start and chapter 2 is taken.
    ActionList::chapters[0]->ProccessAction(true);
    EXPECT_EQ(ActionList::currentChapterIndex, 2);
    auto movie = MovieConfig::Consume();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->targetMovie, "cap3part1.mp4");
    auto& save = Data::ActionListSave::getInstance();
    // The entry landed on is a lesson part, so the new position is stored, with the chapter's
    // index in the full list.
    EXPECT_EQ(save.currentChapterIndex(), 2);
    EXPECT_EQ(save.currentActionIndex(), 0);
}

TEST(ProductConfigTest, NoneBeforeAnyWoke) {
    eng::Engine engine;
    eng::LogCapture log;
    // Asking before any configuration has woken gives null and logs an error, so callers have to
    // be ready for null.
    EXPECT_EQ(ProductConfig::getInstance(), nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "ProductConfig does not exist!"));
}

}  // namespace
