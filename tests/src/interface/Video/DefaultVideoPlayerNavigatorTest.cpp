// The default navigator's routes for chapter and other videos, on a small playlist.

#include <gmock/gmock.h>

#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/Video/DefaultVideoPlayerNavigator.h"
#include "tests/src/interface/interface_test_support.h"

namespace {

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::ActionType;
using Video::DefaultVideoPlayerNavigator;

// The navigator call a case makes. Done stands for the video reaching its end by itself and maps
// to videoDone, while the other four map to the player's skip, back, continue and restart.
enum class Op { Skip, Back, Continue, Restart, Done };

// One row of the route table: the configuration and playlist position before the call, then the
// load and position expected after it.
struct Case {
    const char* name;
    Op op;
    // Passed to MovieConfig::Create negated, as its eighth argument.
    bool chapterVideo;
    const char* prevScene;
    const char* targetScene;
    int index;            // the playlist position; -1: no current chapter
    const char* loading;  // the scene the navigator is asked to load, or "" for none
    // Compared only when index is 0 or more. In the rows without a chapter the value is not read.
    int indexAfter;
};

// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A chapter's playlist: a lesson, a game, a lesson after it, a game whose outro does not
// hold the player, a lesson.
class Playlist : public InterfaceTesting::FlowTest {
protected:
    // The loading screen template has to be registered before any navigator call, because the
    // routes load scenes behind it. Clearing the log comes last, so that loads() reports only what
    // the test itself causes.
    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Interface"));
        Navigation::Navigator::getInstance()
            .setLoadingScreenTemplate<InterfaceTesting::FakeLoadingScreen>(
                engine.loadTemplate("templates/FakeLoading.json"));
        // The cases refer to these entries by position, from 0 for cap1part1 to 4 for cap1part3.
        // Inserting or reordering an entry shifts the index, loading and indexAfter values of the
        // table below.
        ActionList::AddCapitol({{ActionType::MOVIE, "cap1part1", ActionSubType::PART},
                                {ActionType::GAME, "cap1game1", ActionSubType::NONE},
                                {ActionType::MOVIE, "cap1part2", ActionSubType::PART},
                                {ActionType::GAME, "cap2game1", ActionSubType::NONE_BLOCKING_OUTRO},
                                {ActionType::MOVIE, "cap1part3", ActionSubType::PART}});
        log.clear();
    }
    // Builds a player the way the program hands over a video: Create leaves the configuration
    // behind and Consume picks it up for the navigator. Consume must therefore follow its own
    // Create, before another configuration is made.
    DefaultVideoPlayerNavigator& navigatorFor(const Case& c) {
        MovieConfig::Create("x.mp4", c.targetScene, c.prevScene, true, true, false, false,
                            !c.chapterVideo, MovieConfig::MovieType::NORMAL);
        auto& n = engine.createObject("Player").addComponent<DefaultVideoPlayerNavigator>();
        n.config = MovieConfig::Consume();
        return n;
    }
    // The navigator of the outro that a game's end asks for.
    DefaultVideoPlayerNavigator& outroNavigator() {
        // Differs from the chapter videos of navigatorFor in the seventh argument, which is true
        // here. That is what makes the player wait at its end on a lesson entry, where the
        // doneOnAMovie case goes on to the next one.
        MovieConfig::Create("c1o1b.mp4", "Interface_Capitol", "", true, true, false, true, false,
                            MovieConfig::MovieType::NORMAL);
        auto& n = engine.createObject("Player").addComponent<DefaultVideoPlayerNavigator>();
        n.config = MovieConfig::Consume();
        return n;
    }
    // Gives the scenes asked for since the log was last cleared, in order. The search is pinned to
    // position 0, so a line that merely contains the word elsewhere is not taken. The prefix is 8
    // characters long, so "Loading:cap1game1" yields "cap1game1".
    std::vector<std::string> loads() const {
        std::vector<std::string> out;
        for (const std::string& line : log.texts(eng::LogLevel::Info))
            if (line.rfind("Loading:", 0) == 0) out.push_back(line.substr(8));
        return out;
    }
};

class Routes : public Playlist, public ::testing::WithParamInterface<Case> {};

TEST_P(Routes, LeadWhereTheConfigurationAndThePlaylistSay) {
    const Case& c = GetParam();
    // SetUp adds the chapter without selecting it. With index -1 the selection is skipped, and the
    // navigator has to manage with no current chapter.
    if (c.index >= 0) {
        ActionList::currentChapterIndex = 0;
        ActionList::currentChapter()->currentIndex = c.index;
    }
    DefaultVideoPlayerNavigator& n = navigatorFor(c);
    switch (c.op) {
        case Op::Skip:
            n.doSkip();
            break;
        case Op::Back:
            n.goBack();
            break;
        case Op::Continue:
            n.doContinue();
            break;
        case Op::Restart:
            n.doRestart();
            break;
        case Op::Done:
            n.videoDone();
            break;
    }
    // An empty name becomes an empty list, not a list holding one empty string. The whole list is
    // compared, so a second, unexpected load fails the case too.
    const std::vector<std::string> expected = std::string(c.loading).empty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.loading};
    EXPECT_EQ(loads(), expected);
    if (c.index >= 0) {
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, c.indexAfter);
    }
}

// Take skipChapter: from position 0 the playlist moves to 1 and loads that entry's game,
// cap1game1. For a movie entry the scene loaded is VideoPlayer instead, as in
// doneOnANonBlockingGame, where position 3 moves to 4. Restart goes one back, from 2 to 1, unless
// a previous scene is given; then that scene loads and the position stays. A video outside the
// chapter goes to its target scene on skip and at its end, yet continue still advances the
// playlist, from 2 to 3.
INSTANTIATE_TEST_SUITE_P(
    DefaultVideoPlayerNavigator, Routes,
    ::testing::Values(
        Case{"skipChapter", Op::Skip, true, "", "", 0, "cap1game1", 1},
        Case{"skipOther", Op::Skip, false, "Interface", "Interface_Capitol", 0, "Interface_Capitol",
             0},
        Case{"backChapter", Op::Back, true, "", "", 0, "Interface_Capitol", 0},
        Case{"backOther", Op::Back, false, "Interface_Capitol", "Interface", 0, "Interface_Capitol",
             0},
        Case{"continueChapter", Op::Continue, true, "", "", 0, "cap1game1", 1},
        Case{"continueOther", Op::Continue, false, "Interface", "Interface", 2, "cap2game1", 3},
        Case{"restartReplaysTheEntryBefore", Op::Restart, true, "", "", 2, "cap1game1", 1},
        Case{"restartToPrevScene", Op::Restart, true, "Interface", "", 2, "Interface", 2},
        Case{"doneOnABlockingGame", Op::Done, true, "", "", 1, "", 1},
        Case{"doneOnANonBlockingGame", Op::Done, true, "", "", 3, "VideoPlayer", 4},
        Case{"doneOnAMovie", Op::Done, true, "", "", 0, "cap1game1", 1},
        Case{"doneWithoutChapter", Op::Done, true, "", "Interface", -1, "Interface", 0},
        Case{"skipWithoutChapter", Op::Skip, true, "", "Interface", -1, "Interface", 0},
        Case{"doneOther", Op::Done, false, "Interface", "Interface_Capitol", 1, "Interface_Capitol",
             1}),
    [](const auto& info) { return std::string(info.param.name); });

// An outro whose playlist position is the first of its chapter: a game first in its chapter
// ended into it, or the book started over after its last game.
class RestartAtTheStart : public InterfaceTesting::FlowTest {};

// At position 0 there is no entry before to step back to and no earlier chapter, so restart must
// replay entry 0 itself and leave the index at 0.
TEST_F(RestartAtTheStart, ReplaysTheEntryAtPositionZero) {
    ASSERT_TRUE(engine.loadSceneNow("Interface"));
    Navigation::Navigator::getInstance()
        .setLoadingScreenTemplate<InterfaceTesting::FakeLoadingScreen>(
            engine.loadTemplate("templates/FakeLoading.json"));
    ActionList::AddCapitol({{ActionType::GAME, "cap1game1", ActionSubType::NONE},
                            {ActionType::MOVIE, "cap1part1", ActionSubType::PART}});
    ActionList::currentChapterIndex = 0;
    ActionList::currentChapter()->currentIndex = 0;
    MovieConfig::Create("c1o1g.mp4", "Interface_Capitol", "", true, true, false, true, false,
                        MovieConfig::MovieType::NORMAL);
    auto& n = engine.createObject("Player").addComponent<DefaultVideoPlayerNavigator>();
    n.config = MovieConfig::Consume();
    // Cleared after the preparation, so the two lines looked for below can only come from
    // doRestart.
    log.clear();
    n.doRestart();
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Processing:cap1game1 - GAME - NONE"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:cap1game1"));
}

// The game before the lesson ended: the outro rests on the lesson's entry, which has not
// played.
TEST_F(Playlist, AnOutroBeforeALessonWaitsAtItsEndAndContinuePlaysThatLesson) {
    // Position 2 is the lesson cap1part2, which follows the game that has just ended.
    ActionList::currentChapterIndex = 0;
    ActionList::currentChapter()->currentIndex = 2;
    DefaultVideoPlayerNavigator& n = outroNavigator();
    n.videoDone();
    EXPECT_THAT(loads(), ::testing::IsEmpty()) << "the player stays with its buttons";
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);

    // Plays the entry the playlist rests on and does not advance: the index stays at 2. For an
    // ordinary chapter video continue moves on first, from 0 to 1 in the table above. Advancing
    // here as well would skip a lesson nobody has seen.
    n.doContinue();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Processing:cap1part2 - MOVIE - PART"));
    EXPECT_THAT(loads(), ::testing::ElementsAre("VideoPlayer"));
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
    // The scene loaded is VideoPlayer for any lesson, so only the new configuration tells which
    // one will play. Its movie is the entry's name with .mp4 added.
    ASSERT_TRUE(MovieConfig::lastInstance);
    EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "cap1part2.mp4");
}

// A game's end leaves the playlist on the entry after the game: whatever that entry is, the
// outro waits at its end for restart or continue, unless the entry asks not to be waited for.
TEST_F(Playlist, AnOutroWaitsAtItsEndOnEveryKindOfEntryButANonBlockingOne) {
    // AddCapitol returns the new chapter's index, which makes this chapter the current one in
    // place of the fixture's.
    ActionList::currentChapterIndex =
        ActionList::AddCapitol({{ActionType::GAME, "cap3game1", ActionSubType::NONE},
                                {ActionType::NONE, "", ActionSubType::NONE},
                                {ActionType::MOVIE, "cap3part3", ActionSubType::PART},
                                {ActionType::MOVIE, "cap3recap4", ActionSubType::NON_VISUAL},
                                {ActionType::GAME, "cap3game2", ActionSubType::NONE},
                                {ActionType::JUMPER, "cap3game3", ActionSubType::NONE},
                                {ActionType::GAME, "cap4game1", ActionSubType::NONE_BLOCKING_OUTRO},
                                {ActionType::MOVIE, "cap4part1", ActionSubType::PART}});
    ActionList& chapter = *ActionList::currentChapter();
    // Entry 0 is the game that has ended, so the outro can rest on entries 1 to 5: a placeholder,
    // two kinds of lesson, a game and a jumper.
    for (int entry = 1; entry <= 5; ++entry) {
        SCOPED_TRACE(chapter.getActionAt(entry)->ToString());
        chapter.currentIndex = entry;
        // Without clearing the log in each round, loads() would still hold the loads of earlier
        // ones.
        log.clear();
        outroNavigator().videoDone();
        EXPECT_THAT(loads(), ::testing::IsEmpty()) << "the player stays with its buttons";
        EXPECT_EQ(chapter.currentIndex, entry);
    }
    // Entry 6 has the non-blocking subtype, so the end of the outro moves on by itself to 7, a
    // lesson, which loads VideoPlayer.
    chapter.currentIndex = 6;
    log.clear();
    outroNavigator().videoDone();
    EXPECT_THAT(loads(), ::testing::ElementsAre("VideoPlayer"));
    EXPECT_EQ(chapter.currentIndex, 7);
}

// Continue from an outro resting on the placeholder goes on past it.
TEST_F(Playlist, ContinueFromAnOutroOnAPlaceholderPlaysTheEntryAfterIt) {
    // The placeholder at position 1 has nothing to play. Continue must step on to 2 here, although
    // on a lesson entry it plays the entry it rests on.
    ActionList::currentChapterIndex =
        ActionList::AddCapitol({{ActionType::GAME, "cap3game1", ActionSubType::NONE},
                                {ActionType::NONE, "", ActionSubType::NONE},
                                {ActionType::MOVIE, "cap3part3", ActionSubType::PART}});
    ActionList::currentChapter()->currentIndex = 1;
    outroNavigator().doContinue();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Processing:cap3part3 - MOVIE - PART"));
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
}

// The last game of a chapter ended: the outro rests on the next chapter's first entry.
TEST_F(Playlist, RestartFromAnOutroAtTheStartOfAChapterReplaysTheGameThatEndedTheOneBefore) {
    // The finished chapter closes with a placeholder at index 2, so its last entry is not the
    // game. Restart has to come back to cap2game1 at index 1.
    const int ended = ActionList::AddCapitol({{ActionType::MOVIE, "cap2part1", ActionSubType::PART},
                                              {ActionType::GAME, "cap2game1", ActionSubType::NONE},
                                              {ActionType::NONE, "", ActionSubType::NONE}});
    const int next =
        ActionList::AddCapitol({{ActionType::MOVIE, "cap3part1", ActionSubType::PART},
                                {ActionType::MOVIE, "cap3part2", ActionSubType::PART}});
    // Each chapter keeps its own position, so the finished one can stay on its game while the next
    // chapter is current at 0.
    ActionList::chapters[static_cast<std::size_t>(ended)]->currentIndex = 1;
    ActionList::currentChapterIndex = next;
    ActionList::currentChapter()->currentIndex = 0;
    // From position 0 of a later chapter, restart crosses back into the chapter before it. With no
    // chapter before, it replays entry 0 instead, as the RestartAtTheStart test shows.
    outroNavigator().doRestart();
    EXPECT_THAT(loads(), ::testing::ElementsAre("cap2game1"));
    EXPECT_EQ(ActionList::currentChapterIndex, ended);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
}

// Needs no playlist, because the tests call loadScene directly with a scene name.
class LoadScene : public InterfaceTesting::FlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Interface"));
        Navigation::Navigator::getInstance()
            .setLoadingScreenTemplate<InterfaceTesting::FakeLoadingScreen>(
                engine.loadTemplate("templates/FakeLoading.json"));
    }
};

TEST_F(LoadScene, GoesBehindTheLoadingScreenAsAChapterScreenRequestWhenAsked) {
    // The fourth and fifth arguments are both true here and both false in the next test, and the
    // way the scene loads differs with them.
    MovieConfig::Create("intro.mp4", "Interface_Capitol", "Interface", true, true, false, false,
                        true, MovieConfig::MovieType::NORMAL);
    auto& n = engine.createObject("Player").addComponent<DefaultVideoPlayerNavigator>();
    n.config = MovieConfig::Consume();
    Navigation::Navigator& navigator = Navigation::Navigator::getInstance();
    // The request starts out as a MOVIE target, so finding CAPITOL afterwards proves that
    // loadScene changed it.
    navigator.currentNavParam = std::make_shared<Events::NavigationEventParams>(
        Events::NavigationEventParams::EventType::COMPLETE,
        Events::NavigationEventParams::NavigationTargetType::MOVIE, "");
    n.loadScene("Interface_Capitol");
    // No frame is stepped before this check, so the load is still in progress and the navigator
    // must say so.
    EXPECT_TRUE(navigator.isLoading());
    EXPECT_EQ(navigator.currentNavParam->targetType,
              Events::NavigationEventParams::NavigationTargetType::CAPITOL);
}

TEST_F(LoadScene, IsAPlainLoadWithoutTheLoadingScreenOtherwise) {
    MovieConfig::Create("logo.mp4", "VideoPlayer", "VideoPlayer", false, false, false, false, true,
                        MovieConfig::MovieType::STREAMING_ASSETS);
    auto& n = engine.createObject("Player").addComponent<DefaultVideoPlayerNavigator>();
    n.config = MovieConfig::Consume();
    // Cleared so that the empty list expected at the end covers the load itself. A load through
    // the navigator would have written a "Loading:" line.
    log.clear();
    n.loadScene("VideoPlayer");
    EXPECT_FALSE(Navigation::Navigator::getInstance().isLoading());
    // One short step is enough for a plain load to make the new scene active, with no loading
    // screen to wait for.
    engine.step(0.02f);
    EXPECT_EQ(engine.activeSceneName(), "VideoPlayer");
    EXPECT_THAT(log.texts(eng::LogLevel::Info), ::testing::ElementsAre());
}

}  // namespace
