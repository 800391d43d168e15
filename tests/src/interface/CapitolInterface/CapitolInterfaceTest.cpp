// The chapter screen on a small page built in code: which element it highlights for the
// chapter's current entry, clicks and double clicks, play, back, and the two ways elements
// get their kind and number from names.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/paths.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/CapitolInterface/CapButtonResolver.h"
#include "src/interface/CapitolInterface/CapitolInterface.h"
#include "src/interface/CapitolInterface/InterfaceIndicator.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/InterfacePlayList/VirtualElement.h"
#include "src/interface/MovieConfig.h"

namespace {

using namespace TavroUtils::Interface;
using CapitolInterface::CapElementType;
using CapitolInterface::Element;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::ActionType;
using InterfacePlayList::InterfaceAction;
using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;

// These small builders make the playlist entries from which the tests below assemble a chapter.
// open() puts that chapter in ActionList, builds a page of lessons and games with its indicator
// and buttons, and steps the engine once so that the screen picks its highlight. Tests then send
// mouse events to the objects and read back the active element, the playlist position, the
// recorded navigation requests and the log. The last tests leave the screen out and check how
// elements get their kind and number from names, and how they are compared.
InterfaceAction part(const std::string& target) {
    return {ActionType::MOVIE, target, ActionSubType::PART};
}
InterfaceAction intro(const std::string& target) {
    return {ActionType::MOVIE, target, ActionSubType::GAME_INTRO};
}
InterfaceAction game(const std::string& target) {
    return {ActionType::GAME, target, ActionSubType::NONE};
}
InterfaceAction nonVisual(const std::string& target) {
    return {ActionType::MOVIE, target, ActionSubType::NON_VISUAL};
}
InterfaceAction none() {
    return {ActionType::NONE, "", ActionSubType::NONE};
}

// The kind and number of a highlighted element as a plain value, so that a whole highlight can be
// compared at once, also inside an optional, where empty means nothing is highlighted.
struct Shown {
    CapElementType type;
    int id;
    bool operator==(const Shown&) const = default;
};
// Lets gtest print a failed comparison as "game 3" or "lesson 2" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << (s.type == CapElementType::GAME ? "game " : "lesson ") << s.id;
}

class ChapterScreenTest : public ::testing::Test {
protected:
    ChapterScreenTest() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal. The engine member already exists when this body runs, but open()
        // has not yet built the screen.
        char pattern[] = "/tmp/tavro-capitol-XXXXXX";
        data_ = mkdtemp(pattern);
        eng::platform::setPersistentDataPath(data_);
    }
    ~ChapterScreenTest() override { std::filesystem::remove_all(data_); }

    // Chapter 1 with the entries given, current at `index`; a page of lessons 1 to 3 and
    // games 1 to 3.
    void open(std::vector<InterfaceAction> entries, int index, bool skipNoneVisual = true) {
        // `entries` was taken by value, so moving from it leaves CHAPTER and the table of cases
        // untouched for later tests.
        ActionList::AddCapitol(std::move(entries));
        ActionList::currentChapterIndex = 0;
        ActionList::chapters[0]->currentIndex = index;
        eng::Object& page = engine.createObject("Cap1");
        // The page starts hidden, so finding it active later proves that the screen switched it
        // on.
        page.setActive(false);
        for (int n = 1; n <= 3; ++n) {
            element(page, "lesson" + std::to_string(n), CapElementType::LESSON, n);
            element(page, "game" + std::to_string(n), CapElementType::GAME, n);
        }
        // A child without an Element, to show that the screen leaves such children alone.
        engine.createObject("Decoration", &page);
        eng::Object& marker = engine.createObject("Indicator");
        indicator = &marker.addComponent<CapitolInterface::InterfaceIndicator>();
        // The order matters: lessonLook() reads index 0 and gameLook() index 1.
        indicator->indicators = {&engine.createObject("LessonLook", &marker),
                                 &engine.createObject("GameLook", &marker)};
        back = &button("Back");
        play = &button("Play");
        screen = &engine.createObject("Screen").addComponent<CapitolInterface::CapitolInterface>();
        // The screen's fields are filled in after the component is added but before the first
        // step, so they are complete when its first frame runs.
        screen->capitols = {&page};
        screen->indicator = indicator;
        screen->backButton = back;
        screen->playButton = play;
        screen->skipNoneVisual = skipNoneVisual;
        // Each call adds another handler, so open() should be called once per test, or every
        // request would be recorded twice.
        NavigationEventSystemRecorder();
        engine.step(0.02f);
    }
    eng::Object& element(eng::Object& page, const std::string& name, CapElementType type, int id) {
        eng::Object& o = engine.createObject(name, &page);
        // The child count grows with each element, giving x 1 for lesson1, 2 for game1 and up to 6
        // for game3. With no two in the same place, the indicator's position tells which element
        // it marks.
        o.transform().setPosition({static_cast<float>(page.childCount()), 0, 0});
        if (type == CapElementType::LESSON)
            o.addComponent<eng::BoxCollider2D>();
        else
            o.addComponent<eng::CircleCollider2D>();
        Element& e = o.addComponent<Element>();
        e.type = type;
        e.ElementID = id;
        return o;
    }
    eng::Object& button(const std::string& name) {
        eng::Object& o = engine.createObject(name);
        o.addComponent<eng::CircleCollider2D>();
        return o;
    }
    void NavigationEventSystemRecorder() {
        Events::NavigationEventSystem::getInstance().NavigationStartEvent.add(
            [this](std::shared_ptr<Events::NavigationEventParams> p) {
                // Stored as a plain number, so tests compare with the numeric value of the target
                // type.
                requests.push_back(static_cast<int>(p->targetType));
            });
    }
    std::optional<Shown> shown() const {
        // There may be no active element, and that becomes an empty optional instead of a null
        // dereference.
        const Element* e = screen->ActiveELement();
        if (!e) return std::nullopt;
        return Shown{e->type, e->ElementID};
    }
    bool lessonLook() const { return indicator->indicators[0]->activeSelf(); }
    bool gameLook() const { return indicator->indicators[1]->activeSelf(); }
    void tap(eng::Object& o) {
        // Sends the click straight to the object's event component, without pointer or collider.
        // This fixture does not add that component itself, so tap() works only after open(), and
        // only on objects that have been wired for the mouse.
        o.getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK);
    }
    eng::Object* page(const std::string& name) const { return screen->capitols[0]->find(name); }
    int position() const { return ActionList::chapters[0]->currentIndex; }

    std::filesystem::path data_;
    eng::Engine engine;
    eng::LogCapture log;
    CapitolInterface::CapitolInterface* screen = nullptr;
    CapitolInterface::InterfaceIndicator* indicator = nullptr;
    eng::Object* back = nullptr;
    eng::Object* play = nullptr;
    std::vector<int> requests;
};

// By index: lesson 1 at 0, lesson 2 at 1, game 1 at 2 (intro) and 3, lesson 3 at 4, game 3 at 5
// (intro) and 6. An intro stands for the same element as its game, and game 2 has no entry
// although the page has its element.
const std::vector<InterfaceAction> CHAPTER = {
    part("cap1part1"), part("cap1part2"),   intro("cap1intro1"), game("cap1game1"),
    part("cap1part3"), intro("cap1intro3"), game("cap1game3")};

// One case for the highlight: the playlist and position before the screen's first frame, then the
// element expected (empty for none) and the position expected afterwards. `what` names the case in
// failure messages.
struct Pick {
    const char* what;
    std::vector<InterfaceAction> entries;
    int index;
    bool skip;
    std::optional<Shown> shown;
    int positionAfter;
};

// The fixture supplies the test base and WithParamInterface only GetParam(), so the two can be
// combined without a second test base.
class SelectActiveTest : public ChapterScreenTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(SelectActiveTest, HighlightsTheElementOfTheCurrentEntry) {
    const Pick& p = GetParam();
    SCOPED_TRACE(p.what);
    open(p.entries, p.index, p.skip);
    EXPECT_EQ(shown(), p.shown);
    EXPECT_EQ(position(), p.positionAfter) << "the position the screen leaves";
    if (p.shown) {
        EXPECT_EQ(lessonLook(), p.shown->type == CapElementType::LESSON);
        EXPECT_EQ(gameLook(), p.shown->type == CapElementType::GAME);
        // The indicator must also have moved onto the element, not just switched to the right
        // look.
        EXPECT_EQ(indicator->transform().position(),
                  screen->ActiveELement()->transform().position());
    }
}

// Only skipping a NON_VISUAL entry moves the position. With four entries and position 1, the
// screen shows entry 2 and leaves position 3. With two skipped from position 0, it shows game 2
// through its intro at 2 and again leaves 3. With only three entries the position stops at 2, the
// last, and nothing is highlighted. A position past the end, such as 40 of 7, highlights the last
// entry but is itself left at 40.
INSTANTIATE_TEST_SUITE_P(
    Entries, SelectActiveTest,
    ::testing::Values(
        Pick{"a lesson part ending in 2", CHAPTER, 1, true, Shown{CapElementType::LESSON, 2}, 1},
        Pick{"the intro of game 3", CHAPTER, 5, true, Shown{CapElementType::GAME, 3}, 5},
        Pick{"a game", CHAPTER, 3, true, Shown{CapElementType::GAME, 1}, 3},
        Pick{"past the end: the last entry", CHAPTER, 40, true, Shown{CapElementType::GAME, 3}, 40},
        Pick{"a NONE entry",
             {part("cap1part1"), none(), game("cap1game1")},
             1,
             true,
             std::nullopt,
             1},
        Pick{"NON_VISUAL, then the last entry: the position cannot pass it",
             {part("cap1part1"), nonVisual("cap1recap4"), part("cap1part2")},
             1,
             true,
             std::nullopt,
             2},
        Pick{"NON_VISUAL, skipped: the entry after it, one past it",
             {part("cap1part1"), nonVisual("cap1recap4"), part("cap1part2"), game("cap1game1")},
             1,
             true,
             Shown{CapElementType::LESSON, 2},
             3},
        Pick{"two NON_VISUAL entries skipped",
             {nonVisual("a1"), nonVisual("a2"), intro("cap1intro2"), game("cap1game2"), none()},
             0,
             true,
             Shown{CapElementType::GAME, 2},
             3},
        Pick{"NON_VISUAL, not skipped: nothing",
             {part("cap1part1"), nonVisual("cap1recap4"), part("cap1part2")},
             1,
             false,
             std::nullopt,
             1},
        Pick{"an entry no element stands for",
             {part("cap1part9"), game("cap1game1")},
             0,
             true,
             std::nullopt,
             0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ChapterScreenTest, TheElementsAreSortedByKindAndListenForDoubleClicks) {
    open(CHAPTER, 0);
    ASSERT_EQ(screen->lessonElements.size(), 3u);
    ASSERT_EQ(screen->gameElements.size(), 3u);
    // Lessons and games alternate on the page, so index 1 being lesson2 and index 2 being game3
    // shows that each list holds one kind in page order.
    EXPECT_EQ(screen->lessonElements[1]->object().name(), "lesson2");
    EXPECT_EQ(screen->gameElements[2]->object().name(), "game3");
    EXPECT_TRUE(page("game2")->getComponent<MouseEventSystem>()->hasDoubleClick);
    EXPECT_EQ(page("Decoration")->getComponent<MouseEventSystem>(), nullptr);
    EXPECT_TRUE(screen->capitols[0]->activeSelf());
}

TEST_F(ChapterScreenTest, AClickHighlightsAndADoubleClickStartsTheElement) {
    open(CHAPTER, 0);
    tap(*page("game3"));
    EXPECT_EQ(shown(), (Shown{CapElementType::GAME, 3}));
    EXPECT_TRUE(gameLook());
    EXPECT_TRUE(requests.empty()) << "a click starts nothing";
    EXPECT_EQ(position(), 0);

    // Four steps of 0.05 make 0.2 seconds between the clicks, which still counts as a double
    // click.
    for (int i = 0; i < 4; ++i) engine.step(0.05f);
    tap(*page("game3"));
    // A single click left the position at 0. Starting the element moves it to the first matching
    // entry, 5, and not to the game itself at 6.
    EXPECT_EQ(position(), 5) << "the first entry that stands for game 3: its intro";
    EXPECT_THAT(requests, ::testing::ElementsAre(3));  // the video player
    // Guards the dereference on the next line, since the configuration exists only if a movie was
    // requested.
    ASSERT_NE(MovieConfig::lastInstance, nullptr);
    EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "cap1intro3.mp4");
}

TEST_F(ChapterScreenTest, TwoSlowClicksOnlyHighlight) {
    open(CHAPTER, 0);
    tap(*page("lesson3"));
    // Twelve steps make 0.6 seconds, too long for a double click, so the second tap is just
    // another single click. Together with the 0.2 seconds above, this brackets the allowed gap.
    for (int i = 0; i < 12; ++i) engine.step(0.05f);
    tap(*page("lesson3"));
    EXPECT_EQ(shown(), (Shown{CapElementType::LESSON, 3}));
    EXPECT_TRUE(requests.empty());
}

TEST_F(ChapterScreenTest, PlayStartsTheHighlightedElementsFirstEntry) {
    open(CHAPTER, 0);
    tap(*page("lesson2"));
    tap(*play);
    // The click only changed the highlight; it is Play that looks up lesson 2 in the playlist and
    // moves the position from 0 to 1.
    EXPECT_EQ(position(), 1);
    EXPECT_THAT(requests, ::testing::ElementsAre(3));
    EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "cap1part2.mp4");
    EXPECT_TRUE(MovieConfig::lastInstance->showControlUI) << "a lesson part has its control bar";
}

TEST_F(ChapterScreenTest, PlayWithNothingHighlightedDoesNothing) {
    // Starting on a NONE entry is the way to get a screen without a highlight.
    open({part("cap1part1"), none(), game("cap1game1")}, 1);
    ASSERT_EQ(shown(), std::nullopt);
    tap(*play);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(position(), 1);
}

TEST_F(ChapterScreenTest, PlayOnAnElementNoEntryStandsForReportsAndDoesNothingElse) {
    open({part("cap1part1"), game("cap1game1")}, 0);
    // Game 2 is on the page but not in this playlist, so it can be highlighted, and the lookup
    // fails only when Play asks for its entry. The failure has to end in a log message with the
    // position unchanged.
    tap(*page("game2"));
    tap(*play);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error,
                             "Could not find action with same definition as element!"));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(position(), 0);
}

TEST_F(ChapterScreenTest, BackAndEscapeReturnToTheMainInterface) {
    open(CHAPTER, 0);
    tap(*back);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:Interface"));
    // Both ways back log the same text, so the first message must go or it would satisfy the check
    // for Escape.
    log.clear();
    auto& pump = *engine.system<eng::EventPump>();
    pump.inject(eng::InputEvent::keyDown(static_cast<int>(eng::KeyCode::Escape)));
    // An injected key waits in the event pump until the next step, whereas tap() acts at once.
    engine.step(0.02f);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:Interface"));
}

TEST_F(ChapterScreenTest, OnlyClicksCount) {
    open(CHAPTER, 0);
    for (MouseEventType type : {MouseEventType::DOWN, MouseEventType::UP, MouseEventType::ENTER,
                                MouseEventType::PRESSED, MouseEventType::EXIT}) {
        // Lesson 1 is highlighted at the start, so the events go to game1: if one of them acted
        // like a click, the highlight would visibly change.
        page("game1")->getComponent<MouseEventSystem>()->dispatchMouse(type);
        back->getComponent<MouseEventSystem>()->dispatchMouse(type);
        play->getComponent<MouseEventSystem>()->dispatchMouse(type);
    }
    EXPECT_EQ(shown(), (Shown{CapElementType::LESSON, 1}));
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "Loading:Interface"));
}

TEST(CapButtonResolverTest, NumbersChildrenInPairsByTheValueOfTheirNames) {
    eng::Engine engine;
    eng::LogCapture log;
    eng::Object& page = engine.createObject("Cap6");
    // Keeping the page inactive delays the resolver until all children are there and
    // setActive(true) runs it. The log line is therefore expected before any step, while the
    // resolver's own removal is checked after one.
    page.setActive(false);
    // The names are out of order on purpose: "x" is not a number and must be passed over, and " 3"
    // must sort as 3 while keeping its space, as the log text shows.
    for (const char* name : {"4", "x", "1", "6", "2", " 3", "5"}) engine.createObject(name, &page);
    page.addComponent<CapButtonResolver>();
    page.setActive(true);

    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Sorted chapter elements: 1,2, 3,4,5,6"));
    engine.step(0.02f);
    EXPECT_EQ(page.getComponent<CapButtonResolver>(), nullptr) << "it removes itself";
    // In sorted order each pair is a lesson and then its game: 1 and 2 become lesson 1 and game 1,
    // " 3" and 4 become lesson 2 and game 2.
    const struct {
        const char* name;
        CapElementType type;
        int id;
    } expected[] = {{"1", CapElementType::LESSON, 1},  {"2", CapElementType::GAME, 1},
                    {" 3", CapElementType::LESSON, 2}, {"4", CapElementType::GAME, 2},
                    {"5", CapElementType::LESSON, 3},  {"6", CapElementType::GAME, 3}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        eng::Object* child = page.find(e.name);
        ASSERT_NE(child, nullptr);
        Element* element = child->getComponent<Element>();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->type, e.type);
        EXPECT_EQ(element->ElementID, e.id);
        // Comparing two conditions checks both directions: a lesson has a box and a game has none,
        // and the reverse for the circle below.
        EXPECT_EQ(child->getComponent<eng::BoxCollider2D>() != nullptr,
                  e.type == CapElementType::LESSON);
        EXPECT_EQ(child->getComponent<eng::CircleCollider2D>() != nullptr,
                  e.type == CapElementType::GAME);
    }
    EXPECT_EQ(page.find("x")->getComponent<Element>(), nullptr);
}

TEST(ElementNamesTest, AnElementReadsItsKindAndNumberFromItsNameOnItsFirstFrame) {
    // Only the last digit counts: "game12" gives 2, and "cap1part7" gives 7, not 1.
    const struct {
        const char* name;
        CapElementType type;
        int id;
        bool box, circle;
    } cases[] = {
        {"game12", CapElementType::GAME, 2, false, true},
        {"Lesson3", CapElementType::LESSON, 3, true, false},
        {"cap1part7", CapElementType::LESSON, 7, true, false},
        {"joc5", CapElementType::GAME, 5, false, true},
        {"partX", CapElementType::LESSON, 99, true, false},  // no digit: the number stays
        {"gamepart4", CapElementType::GAME, 4, true, true},  // both rules: a game, both colliders
    };
    eng::Engine engine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Object& o = engine.createObject(c.name);
        Element& e = o.addComponent<Element>();
        // No name here yields 99, so this value shows whether the number was written, both before
        // the first frame and for a name without a digit.
        e.ElementID = 99;
        // The flag is a one-time request: the element handles it on its next frame and clears it,
        // so elements of earlier cases, still in the same engine, are not resolved again.
        e.tryToResolve = true;
        EXPECT_EQ(e.ElementID, 99) << "not before its first frame";
        engine.step(0.02f);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.ElementID, c.id);
        EXPECT_FALSE(e.tryToResolve);
        EXPECT_EQ(o.getComponent<eng::BoxCollider2D>() != nullptr, c.box);
        EXPECT_EQ(o.getComponent<eng::CircleCollider2D>() != nullptr, c.circle);
    }
}

TEST(ElementNamesTest, SameMetadataMeansSameKindAndNumber) {
    eng::Engine engine;
    Element& e = engine.createObject("e").addComponent<Element>();
    e.type = CapElementType::GAME;
    e.ElementID = 2;
    // `lesson` and `other` each differ from the element in one field only, so both the kind and
    // the number are shown to matter. A null argument compares as different.
    const InterfacePlayList::VirtualElement same(CapElementType::GAME, 2),
        lesson(CapElementType::LESSON, 2), other(CapElementType::GAME, 3);
    EXPECT_TRUE(e.isSameElementMetadata(same));
    EXPECT_FALSE(e.isSameElementMetadata(lesson));
    EXPECT_FALSE(e.isSameElementMetadata(other));
    EXPECT_FALSE(e.isSameElementMetadata(nullptr));
}

}  // namespace
