// The main menu built in code over the content-flow fixtures (the intro on the first run,
// the video-check messages, auto-play, the chapter marker, the dialogs and the volumes),
// and the book's authored "Interface" scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/circle_collider2d.h"
#include "engine/platform/mobile.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/data/ActionListSave.h"
#include "src/data/SettingsFactory.h"
#include "src/data/VideoDownloader.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/LanguageTables.h"
#include "src/interface/LoadingScreen.h"
#include "src/interface/Menu/CapButton.h"
#include "src/interface/Menu/InterfaceButton.h"
#include "src/interface/Menu/InterfaceCloseButton.h"
#include "src/interface/Menu/MainInterface.h"
#include "src/interface/Menu/ScalePulser.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/UI/GrownUpGate.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"
#include "tests/src/data/MemorySettings.h"
#include "tests/src/interface/interface_test_support.h"
#include "tests/support/quiet_content.h"

namespace {

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::ActionType;
using TavroUtils::Data::SettingsFactory;
using TavroUtils::Data::SettingsType;
using TavroUtils::Events::MouseEventProccessor;
using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;
using TavroUtils::Interface::Android::VideoDownloader;
using VideoState = VideoDownloader::State;
using BoxType = UI::MessageBox::MessageBoxType;
using TargetType = Events::NavigationEventParams::NavigationTargetType;

// Text the log shows when an auto-play click has been processed. The cases search for it to tell a
// click that was acted on from one that was ignored, so it must follow the wording of the logged
// message.
const char* const ACTION_LOG = "Action list processing called!";

// One switch shared by the whole mouse system: an open dialog turns it off, and it comes back on
// when the dialog has closed. The cases read it to see whether the menu beneath can be reached.
bool pointerOn() {
    return MouseEventProccessor::Instance().captureEvents();
}

// The menu's objects, all under one root so that a case can remove them at once.
struct Menu {
    // Destroying this object takes all the others with it, after which the pointers below no
    // longer point to anything.
    eng::Object* root = nullptr;
    MainInterface* menu = nullptr;
    eng::Object* settingsButton = nullptr;
    eng::Object* cuprinsButton = nullptr;
    eng::Object* autoPlay = nullptr;
    eng::Object* version = nullptr;
    // Position in the vector is the zero-based chapter index, though the objects are named from 1.
    std::vector<eng::Object*> markers;
    UI::MessageBox* box = nullptr;
    UI::SettingsCanvas* settings = nullptr;
    UI::CuprinsCanvas* cuprins = nullptr;

    // Reads the dialog's own flag only. That is enough because the dialogs hang directly under the
    // root, which stays active.
    bool shown(const UI::InterfaceCanvasElement* dialog) const {
        return dialog->object().activeSelf();
    }
    // The chapters whose marker shows.
    std::vector<int> shownMarkers() const {
        // Returns a list and not one index, so that two markers left on together fail a case just
        // as a missing one does.
        std::vector<int> out;
        for (std::size_t i = 0; i < markers.size(); ++i)
            if (markers[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

// Sets up three short chapters and builds a complete menu by hand. A case first stores progress,
// intro flag and video state, then calls build(), then steps the engine: the menu reads what is
// stored when it starts, on the first step, so anything changed later comes too late. Clicks go in
// through send(), and results are read from the dialogs, the recorded requests, the last
// MovieConfig and the log.
class MainInterfaceTest : public InterfaceTesting::FlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Interface"));
        // The chapters have 2, 3 and 1 entries, so the valid positions are 0/0 to 0/1, 1/0 to 1/2,
        // and 2/0. The tables in the cases below count on these sizes.
        ActionList::AddCapitol({{ActionType::MOVIE, "cap1part1", ActionSubType::PART},
                                {ActionType::GAME, "cap1game1", ActionSubType::NONE}});
        ActionList::AddCapitol({{ActionType::MOVIE, "cap2part1", ActionSubType::PART},
                                {ActionType::MOVIE, "cap2part2", ActionSubType::PART},
                                {ActionType::GAME, "cap2game1", ActionSubType::NONE}});
        ActionList::AddCapitol({{ActionType::GAME, "cap2game5", ActionSubType::NONE}});
        Navigation::Navigator::getInstance()
            .setLoadingScreenTemplate<InterfaceTesting::FakeLoadingScreen>(
                engine.loadTemplate("templates/FakeLoading.json"));
        // Marked as seen so that a case gets the menu itself; those about the intro set it back to
        // false.
        store().setPlayedIntro(true);
    }

    static Data::SaveDataManager& store() {
        auto& s = Data::SaveDataManager::getInstance();
        // Registers the store as the app's settings only if none are set, so calling this again
        // does not replace a reference already in place.
        if (!SettingsFactory::Settings()) SettingsFactory::setSettingsReference(s);
        return s;
    }
    // Both indices are zero-based. They are set first and then applied together, so no
    // half-changed position is stored.
    static void storeProgress(int chapter, int action) {
        auto& progress = Data::ActionListSave::getInstance();
        progress.setCurrentChapterIndex(chapter);
        progress.setCurrentActionIndex(action);
        progress.applySettingsChange();
    }
    static Navigation::Navigator& navigator() { return Navigation::Navigator::getInstance(); }

    // The menu as the book's scene has it: sprite buttons with their pointer targets,
    // hidden markers and dialogs. The menu wakes here and starts with the next frame.
    Menu& build(bool hasIntro = true) {
        // Starts from an empty record, otherwise the marker list would still hold pointers to the
        // previous menu's objects. The returned reference is to the member, so a further build()
        // changes what an earlier reference shows.
        menu_ = Menu{};
        Menu& m = menu_;
        m.root = &engine.createObject("MenuRoot");
        auto button = [&](const std::string& name) {
            eng::Object& o = engine.createObject(name, m.root);
            o.addComponent<eng::SpriteRenderer>();
            o.addComponent<eng::CircleCollider2D>();
            o.addComponent<InterfaceButton>();
            return &o;
        };
        m.settingsButton = button("setari");
        m.cuprinsButton = button("cuprins");
        m.autoPlay = button("autoplay");
        // Left active on purpose: a case that finds it hidden knows that the menu did it.
        m.version = &engine.createObject("Version", m.root);
        for (int i = 1; i <= 3; ++i) {
            m.markers.push_back(&engine.createObject("Marker" + std::to_string(i), m.root));
            // Hidden from the start, so a marker that shows was switched on by the menu.
            m.markers.back()->setActive(false);
        }
        eng::Object& boxObject = dialog("MessageBox");
        m.box = &boxObject.addComponent<UI::MessageBox>();
        m.box->yesButton = &control<eng::ui::Button>(boxObject, "Yes");
        m.box->noButton = &control<eng::ui::Button>(boxObject, "No");
        m.box->okButton = &control<eng::ui::Button>(boxObject, "Ok");
        m.box->textField = &control<eng::ui::Text>(boxObject, "Message");

        eng::Object& settingsObject = dialog("Settings");
        m.settings = &settingsObject.addComponent<UI::SettingsCanvas>();
        m.settings->qualityText = &control<eng::ui::Text>(settingsObject, "Quality");
        // Index 0 lowers the quality and index 1 raises it.
        m.settings->qualityButtons = {&control<eng::ui::Button>(settingsObject, "Lower"),
                                      &control<eng::ui::Button>(settingsObject, "Higher")};
        m.settings->applyButton = &control<eng::ui::Button>(settingsObject, "Apply");
        m.settings->closeButton = &control<eng::ui::Button>(settingsObject, "Close");
        m.settings->resetProgressButton = &control<eng::ui::Button>(settingsObject, "Reset");
        m.settings->sfxVolumeSlider = &control<eng::ui::Slider>(settingsObject, "Sfx");
        m.settings->voiceVolumeSlider = &control<eng::ui::Slider>(settingsObject, "Voice");
        m.settings->offlineVidToggle = &control<eng::ui::Toggle>(settingsObject, "Offline");
        // The settings ask their reset question in the same box that the menu uses for its own
        // messages, so at most one of the two can be on screen.
        m.settings->messageBox = m.box;

        eng::Object& cuprinsObject = dialog("Cuprins");
        m.cuprins = &cuprinsObject.addComponent<UI::CuprinsCanvas>();
        m.cuprins->closeButton = &control<eng::ui::Button>(cuprinsObject, "Close");

        // Requests of this scene's navigation events, in order.
        requests.clear();
        // Each build adds a listener and removes none, so the cases that expect a request load the
        // scene again before they build once more.
        Events::NavigationEventSystem::getInstance().NavigationStartEvent.add(
            [this](std::shared_ptr<Events::NavigationEventParams> p) {
                // Target and type number joined by a colon: "cap2game1:1" for a game, ":3" for a
                // lesson, whose target is empty because the movie's name travels in MovieConfig.
                requests.push_back(p->navigationTarget + ":" +
                                   std::to_string(static_cast<int>(p->targetType)));
            });

        // The component is added before its fields are filled, which works because they are first
        // needed when it starts. They must all be set before the next engine step.
        m.menu = &engine.createObject("Menu", m.root).addComponent<MainInterface>();
        m.menu->hasIntro = hasIntro;
        m.menu->settingsButton = m.settingsButton;
        m.menu->cuprinsButton = m.cuprinsButton;
        m.menu->autoPlayButton = m.autoPlay;
        m.menu->versionIndicator = m.version;
        // Added in chapter order, since the menu picks the marker by the chapter's index.
        for (eng::Object* marker : m.markers) m.menu->currentChapterIndicators.emplace_back(marker);
        m.menu->messageBox = m.box;
        m.menu->settingsCanvas = m.settings;
        m.menu->cuprinsCanvas = m.cuprins;
        return m;
    }
    // Needs menu_.root to be set already. The canvas is hidden at once, so a dialog that shows
    // later was opened by the code under test.
    eng::Object& dialog(const std::string& name) {
        eng::Object& o = engine.createObject(name, menu_.root);
        o.addComponent<eng::ui::Canvas>();
        o.setActive(false);
        return o;
    }
    // Makes a child with a single component of type T and returns that component, ready to be
    // assigned to a dialog's field.
    template <class T>
    T& control(eng::Object& parent, const std::string& name) {
        return engine.createObject(name, &parent).addComponent<T>();
    }
    void removeMenu() {
        eng::destroy(*menu_.root);
        // The step lets the removal take effect before the next build. The pointers in menu_ must
        // not be used after this.
        engine.step(0.05f);
    }
    static void send(eng::Object& o, MouseEventType type) {
        auto* source = o.getComponent<MouseEventSystem>();
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // failure recorded.
        ASSERT_NE(source, nullptr) << o.name();
        source->dispatchMouse(type);
    }
    // Rounded and not cut off, because 0.3 / 0.05 can come out just under 6 in floating point and
    // a step would be lost.
    void run(float seconds) { steps(static_cast<int>(std::lround(seconds / 0.05f))); }
    void untilIdle() {
        // Gives up after 100 steps, 5 s of engine time, without reporting it. A case that depends
        // on the load having ended has to check the scene or the pointer itself.
        for (int i = 0; i < 100 && navigator().isLoading(); ++i) engine.step(0.05f);
    }
    // Looks the label up in the language in use, so the cases compare with the menu's text without
    // fixing a language.
    static std::string text(const char* label) {
        return LanguageProvider::currentLanguage->getText(label);
    }

    Menu menu_;
    // Emptied by build(), so it holds only what was asked for since the latest menu was made.
    std::vector<std::string> requests;
};

TEST_F(MainInterfaceTest, TheFirstRunPlaysTheIntroOnceTheLoadingScreenHasGoneAndWiresNothing) {
    store().setPlayedIntro(false);
    store().setOfflineVideoStorage(false);
    // A stored position that would light marker 1 if the menu were set up, which makes the empty
    // marker list further down mean something.
    storeProgress(1, 1);
    // Turns false once the object is destroyed. The scene being loaded has the same name as the
    // present one, so the loss of this object is the sign that the new one has replaced it.
    eng::Ref<eng::Object> old(engine.findObject("Screen_Interface"));
    ASSERT_TRUE(navigator().LoadLevel("Interface"));
    for (int i = 0; i < 100 && old; ++i) engine.step(0.05f);
    ASSERT_TRUE(navigator().isLoading()) << "the loading screen still fades out";
    Menu& m = build();
    // Runs until the navigator has a new target. The limit of 5 s on the engine clock ends the
    // loop if the intro is never requested.
    while (navigator().sceneToLoad() == "Interface" && engine.time().now() < 5) {
        EXPECT_EQ(MovieConfig::lastInstance, nullptr)
            << "requested while the loading screen was up at " << engine.time().now();
        engine.step(0.05f);
    }
    EXPECT_EQ(navigator().sceneToLoad(), "VideoPlayer");
    EXPECT_THAT(requests, ::testing::ElementsAre("intro:3"));
    // This warning is what a request made during the running load would leave in the log, so its
    // absence confirms that the menu waited.
    EXPECT_FALSE(log.contains(eng::LogLevel::Warning,
                              "Could not load level VideoPlayer, because level: Interface is "
                              "already loading."));
    // Already set when the movie is requested, not when it has been watched to the end.
    EXPECT_TRUE(store().playedIntro());

    // Nothing of the menu was set up in this run.
    EXPECT_TRUE(m.shownMarkers().empty());
    // -1 stands for no current chapter; the stored 1/1 was not taken over.
    EXPECT_EQ(ActionList::currentChapterIndex, -1);
    EXPECT_FALSE(m.version->activeSelf()) << "hidden before the intro";
    // The pointer is on, so the clicks below go unanswered because nothing listens, not because
    // input is held back.
    EXPECT_TRUE(pointerOn());
    send(*m.settingsButton, MouseEventType::CLICK);
    send(*m.cuprinsButton, MouseEventType::CLICK);
    send(*m.autoPlay, MouseEventType::CLICK);
    EXPECT_FALSE(m.shown(m.settings));
    EXPECT_FALSE(m.shown(m.cuprins));
    EXPECT_FALSE(m.autoPlay->getComponent<MouseEventSystem>()->MouseEvent.hasListeners());
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, ACTION_LOG));

    auto config = MovieConfig::lastInstance;
    ASSERT_NE(config, nullptr);
    InterfaceTesting::expectIntroConfig(*config, MovieConfig::MovieType::NORMAL);
    untilIdle();
    EXPECT_EQ(engine.activeSceneName(), "VideoPlayer");
}

TEST_F(MainInterfaceTest, TheIntroPlaysOnlyOnTheFirstRunOfABookThatHasOne) {
    struct Case {
        bool hasIntro, playedIntro, introIsOffline, plays;
    };
    // The first two are first runs, with the intro streamed or bundled. In the third the book has
    // no intro, and in the fourth it has been seen already.
    for (const Case& c : {Case{true, false, false, true}, Case{true, false, true, true},
                          Case{false, false, false, false}, Case{true, true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "hasIntro " << c.hasIntro << " playedIntro "
                                          << c.playedIntro << " offline " << c.introIsOffline);
        store().setPlayedIntro(c.playedIntro);
        // Throws away a config from the round before, which the check after the step would
        // otherwise take for a new request.
        MovieConfig::Consume();
        Menu& m = build(c.hasIntro);
        // Can still be set here, because the menu does not look at it before it starts in the step
        // below.
        m.menu->introIsOffline = c.introIsOffline;
        engine.step(0.05f);
        auto config = MovieConfig::Consume();
        if (c.plays) {
            ASSERT_NE(config, nullptr) << "at once, with no load under way";
            EXPECT_EQ(config->targetMovie, "intro.mp4");
            // The bundled file is used only on a mobile platform with the offline flag set. On
            // other platforms both of the first two cases expect NORMAL.
            EXPECT_EQ(config->type, eng::platform::IS_MOBILE && c.introIsOffline
                                        ? MovieConfig::MovieType::STREAMING_ASSETS
                                        : MovieConfig::MovieType::NORMAL);
            EXPECT_THAT(requests, ::testing::ElementsAre("intro:3"));
            EXPECT_TRUE(store().playedIntro());
            untilIdle();
            ASSERT_EQ(engine.activeSceneName(), "VideoPlayer");
            // Playing the intro has led to another scene, so the next round needs this one again.
            // In the other branch the scene stays and only the menu is removed.
            ASSERT_TRUE(engine.loadSceneNow("Interface"));
        } else {
            EXPECT_EQ(config, nullptr);
            EXPECT_TRUE(requests.empty());
            // The flag keeps its value: a book without an intro does not mark one as played.
            EXPECT_EQ(store().playedIntro(), c.playedIntro);
            EXPECT_TRUE(m.autoPlay->getComponent<MouseEventSystem>()->MouseEvent.hasListeners())
                << "the menu is set up";
            removeMenu();
        }
    }
}

TEST_F(MainInterfaceTest, WithOfflineStorageTheVideoCheckIsReportedInAnOkBox) {
    struct Case {
        VideoState state;
        const char* label;  // none: no box
    };
    // Every state but the verified one has a message. With offline storage on and off, that gives
    // ten rounds.
    const Case cases[] = {{VideoState::NO_SPACE, "NO_SPACE"},
                          {VideoState::ERROR, "VIDEO_ERROR"},
                          {VideoState::COULD_NOT_VERIFY, "VIDEO_COULD_NOT_VERIFY"},
                          {VideoState::CEHCK_NOT_RUN, "VIDEO_CEHCK_NOT_RUN"},
                          {VideoState::FILES_VERIFIED, nullptr}};
    for (bool offline : {true, false}) {
        store().setOfflineVideoStorage(offline);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "offline " << offline << " state " << static_cast<int>(c.state));
            // A static value that outlives the menu, so each round sets it before building.
            VideoDownloader::VideoState = c.state;
            log.clear();
            Menu& m = build();
            engine.step(0.05f);
            if (offline && c.label) {
                ASSERT_TRUE(m.shown(m.box));
                // Guards the next comparison, which would also succeed if the label had no text
                // and the box were blank.
                EXPECT_FALSE(text(c.label).empty());
                EXPECT_EQ(m.box->textField->text(), text(c.label));
                EXPECT_EQ(m.box->currentType, BoxType::OK);
                EXPECT_EQ(m.box->currentTime, 0);
                EXPECT_TRUE(m.box->okButton->object().activeSelf());
                EXPECT_FALSE(m.box->yesButton->object().activeSelf());
                // The menu counts the message as its open dialog, so closing it goes the same way
                // as closing the others.
                EXPECT_EQ(m.menu->activeCanvas.get(), m.box);
                EXPECT_FALSE(pointerOn());
            } else {
                // Reached for verified files, and for each state when offline storage is off: the
                // result of the check matters only to those who keep the videos.
                EXPECT_FALSE(m.shown(m.box));
                EXPECT_EQ(m.menu->activeCanvas, nullptr);
                EXPECT_TRUE(pointerOn());
            }
            EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
            removeMenu();
        }
    }
}

TEST_F(MainInterfaceTest, BehindTheLoadingScreenOnlyAnOpenBoxKeepsThePointerOff) {
    Navigation::Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(
        engine.loadTemplate("templates/LoadingScreen.json"));
    store().setOfflineVideoStorage(true);
    for (const auto& [state, boxed] :
         {std::pair{VideoState::FILES_VERIFIED, false}, std::pair{VideoState::ERROR, true}}) {
        SCOPED_TRACE(static_cast<int>(state));
        VideoDownloader::VideoState = state;
        eng::Ref<eng::Object> old(engine.findObject("Screen_Interface"));
        ASSERT_TRUE(navigator().LoadLevel("Interface"));
        // Waits for the old scene to go and then builds, so the menu starts while the loading
        // screen is still up.
        for (int i = 0; i < 100 && old; ++i) engine.step(0.05f);
        Menu& m = build();
        untilIdle();
        EXPECT_EQ(m.shown(m.box), boxed);
        // Checked once the screen has gone. If the screen's end simply turned input on, the second
        // round would find the pointer free under an open box.
        EXPECT_EQ(pointerOn(), !boxed);
        if (boxed) {
            // Closing the box has to give the pointer back even though the box opened behind the
            // loading screen.
            m.box->okButton->click();
            engine.step(0.05f);
            EXPECT_TRUE(pointerOn());
        }
        log.clear();
        send(*m.autoPlay, MouseEventType::CLICK);
        EXPECT_TRUE(log.contains(eng::LogLevel::Info, ACTION_LOG)) << "the menu answers";
        untilIdle();
        ASSERT_TRUE(engine.loadSceneNow("Interface"));
    }
}

TEST_F(MainInterfaceTest, AutoPlayProcessesTheStoredEntryUnlessALoadIsUnderWay) {
    struct Case {
        int chapter, action;
        bool loadUnderWay;
        std::vector<std::string> requests;
        const char* movie;  // the lesson requested, or none
    };
    // Position 1/1 is the second lesson of the second chapter and 1/2 its game, which is requested
    // by scene name and leaves no movie config. The last row repeats the first with a load running
    // and expects nothing.
    const Case cases[] = {
        {1, 1, false, {":3"}, "cap2part2.mp4"},
        {0, 0, false, {":3"}, "cap1part1.mp4"},
        {1, 2, false, {"cap2game1:1"}, nullptr},
        {1, 1, true, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.chapter << "/" << c.action << " loading " << c.loadUnderWay);
        storeProgress(c.chapter, c.action);
        Menu& m = build();
        engine.step(0.05f);
        if (c.loadUnderWay) {
            // Begun after the menu has started, so the menu is fully wired and only the running
            // load can stop the click. A direct LoadLevel adds nothing to the requests.
            ASSERT_TRUE(navigator().LoadLevel("cap1game1"));
        }
        log.clear();
        send(*m.autoPlay, MouseEventType::CLICK);
        EXPECT_EQ(requests, c.requests);
        auto config = MovieConfig::Consume();
        if (c.movie) {
            ASSERT_NE(config, nullptr);
            EXPECT_EQ(config->targetMovie, c.movie);
        } else {
            EXPECT_EQ(config, nullptr);
        }
        // Exactly one entry for a click that counts; with a load under way the playlist is not
        // processed at all.
        EXPECT_EQ(log.count(eng::LogLevel::Info, ACTION_LOG), c.loadUnderWay ? 0 : 1);
        EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
        // Lets the load end before the scene is loaded directly for the next round.
        untilIdle();
        ASSERT_TRUE(engine.loadSceneNow("Interface"));
    }
}

TEST_F(MainInterfaceTest, TheStoredChaptersMarkerShowsAndItsPositionBecomesCurrent) {
    for (const auto& [chapter, action] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{2, 0}}) {
        SCOPED_TRACE(::testing::Message() << chapter << "/" << action);
        storeProgress(chapter, action);
        // Set to chapter 1, entry 0, which differs from the stored position in every round, so the
        // checks below cannot pass on values that were there before.
        ActionList::currentChapterIndex = 1;
        for (auto& list : ActionList::chapters) list->currentIndex = 0;
        Menu& m = build();
        // Waking clears the position and starting restores it from the store. Code that runs
        // between the two finds no current chapter.
        EXPECT_EQ(ActionList::currentChapterIndex, -1) << "between waking and starting";
        engine.step(0.05f);
        EXPECT_THAT(m.shownMarkers(), ::testing::ElementsAre(chapter));
        EXPECT_EQ(ActionList::currentChapterIndex, chapter);
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, action);
        removeMenu();
    }
}

// The progress document as an old or a damaged book left it on disk, read when the menu
// starts: what lies outside the playlists reads as the nearest valid position.
TEST_F(MainInterfaceTest, AStoredPositionOutsideThePlaylistsResumesAtTheNearestValidOne) {
    struct Case {
        const char* chapter;
        const char* action;
        int marker, index;
        const char* request;
        bool warns;
    };
    // A bad entry falls back to 0 within its chapter; a bad chapter falls back to 0/0 and the
    // entry is dropped, so "3" with "1" gives 0/0 although 0/1 exists. Spaces around a number and
    // a plus sign are accepted, so " 1 " with "+1" is 1/1 and gives no warning.
    const Case cases[] = {
        {"1", "-1", 1, 0, ":3", true},
        {"1", "3", 1, 0, ":3", true},
        {"1", "-2147483648", 1, 0, ":3", true},
        {"1", "next", 1, 0, ":3", true},
        {"1", "", 1, 0, ":3", true},
        {"3", "1", 0, 0, ":3", true},
        {"-1", "0", 0, 0, ":3", true},
        {"2147483647", "0", 0, 0, ":3", true},
        {"99999999999", "1", 0, 0, ":3", true},
        {"two", "1", 0, 0, ":3", true},
        {" 1 ", "+1", 1, 1, ":3", false},
        {"2", "0", 2, 0, "cap2game5:1", false},
    };
    // Indexed by marker, then entry. The empty name is a filler that no row reaches, and the third
    // chapter holds only a game, so it has no line here.
    const char* const movies[][2] = {{"cap1part1.mp4", ""}, {"cap2part1.mp4", "cap2part2.mp4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.chapter << "\" / \"" << c.action << "\"");
        const std::string document = std::string(R"({"CURRENT_CHAPTER":")") + c.chapter +
                                     R"(", "ACTION_INDEX":")" + c.action + R"("})";
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(data_ / "progress.sav", std::ios::trunc) << document;
        Data::ActionListSave::instance.reset();  // the app starts again on that document
        log.clear();
        Menu& m = build();
        engine.step(0.05f);
        EXPECT_THAT(m.shownMarkers(), ::testing::ElementsAre(c.marker));
        EXPECT_EQ(ActionList::currentChapterIndex, c.marker);
        ASSERT_NE(ActionList::currentChapter(), nullptr);
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, c.index);
        // One warning for the whole position, however many of its two values are wrong.
        EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), c.warns ? 1u : 0u);

        send(*m.autoPlay, MouseEventType::CLICK);
        EXPECT_THAT(requests, ::testing::ElementsAre(c.request));
        auto config = MovieConfig::Consume();
        if (c.marker < 2) {
            ASSERT_NE(config, nullptr);
            EXPECT_EQ(config->targetMovie, movies[c.marker][c.index]);
            // The lesson reached is stored, and the document on disk is valid again.
            Data::ActionListSave::instance.reset();
            EXPECT_EQ(Data::ActionListSave::getInstance().currentChapterIndex(), c.marker);
            EXPECT_EQ(Data::ActionListSave::getInstance().currentActionIndex(), c.index);
        } else {
            EXPECT_EQ(config, nullptr);
        }
        // Still the same count after the click and the second reading: the repaired document gives
        // no cause for another warning.
        EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), c.warns ? 1u : 0u) << "once";
        untilIdle();
        ASSERT_TRUE(engine.loadSceneNow("Interface"));
    }
}

TEST_F(MainInterfaceTest, ClosingTheSettingsAfterAProgressResetMovesTheMarkerToChapterOne) {
    // Last entry of the second chapter, so that both the chapter and the entry have to change when
    // the progress is reset.
    storeProgress(1, 2);
    Menu& m = build();
    engine.step(0.05f);
    ASSERT_THAT(m.shownMarkers(), ::testing::ElementsAre(1));
    // build() assigns no grown-up gate, so the settings open directly on the click.
    send(*m.settingsButton, MouseEventType::CLICK);
    ASSERT_TRUE(m.shown(m.settings));
    EXPECT_EQ(m.menu->activeCanvas.get(), m.settings);
    EXPECT_FALSE(pointerOn());
    m.settings->resetProgressButton->click();
    ASSERT_TRUE(m.shown(m.box)) << "the reset asks first";
    m.box->yesButton->click();
    engine.step(0.05f);
    ASSERT_FALSE(m.shown(m.box));
    // The box was opened by the settings and not by the menu, so answering it must not end the
    // menu's record of the open dialog.
    EXPECT_EQ(m.menu->activeCanvas.get(), m.settings) << "the question is the dialog's own";
    m.settings->closeButton->click();
    engine.step(0.05f);
    // One step after the close nothing has changed yet: the pointer, the active dialog and the
    // marker all follow together on the second step. Releasing the pointer sooner could let the
    // closing click reach the menu beneath.
    EXPECT_FALSE(pointerOn()) << "two frames after the close";
    EXPECT_EQ(m.menu->activeCanvas.get(), m.settings);
    EXPECT_THAT(m.shownMarkers(), ::testing::ElementsAre(1));
    engine.step(0.05f);
    EXPECT_TRUE(pointerOn());
    EXPECT_EQ(m.menu->activeCanvas, nullptr);
    // The marker is read from the store again when the dialog closes, which is how the reset
    // becomes visible without a new menu.
    EXPECT_THAT(m.shownMarkers(), ::testing::ElementsAre(0));
    EXPECT_EQ(ActionList::currentChapterIndex, 0);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 0);
    EXPECT_FALSE(m.shown(m.box)) << "offline storage is off";

    log.clear();
    send(*m.autoPlay, MouseEventType::CLICK);
    auto config = MovieConfig::Consume();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->targetMovie, "cap1part1.mp4") << "auto-play starts the book over";
}

TEST_F(MainInterfaceTest, AfterADialogClosesTheRestartNoticeComesBackWhileTheCheckHasNotRun) {
    struct Case {
        VideoState state;
        bool offline, notice;
    };
    // The notice needs both offline storage and a check that has not run. An error is reported at
    // the start only, and with storage off nothing is said.
    for (const Case& c :
         {Case{VideoState::CEHCK_NOT_RUN, true, true}, Case{VideoState::ERROR, true, false},
          Case{VideoState::CEHCK_NOT_RUN, false, false}}) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.state) << " offline " << c.offline);
        VideoDownloader::VideoState = c.state;
        store().setOfflineVideoStorage(c.offline);
        Menu& m = build();
        engine.step(0.05f);
        // The first two rounds open with a message. It is dismissed first, so that a box seen
        // later can only come from closing the dialog.
        if (m.shown(m.box)) {
            m.box->okButton->click();
            engine.step(0.05f);
        }
        ASSERT_FALSE(m.shown(m.box));
        ASSERT_TRUE(pointerOn());
        send(*m.cuprinsButton, MouseEventType::CLICK);
        ASSERT_TRUE(m.shown(m.cuprins));
        engine.step(0.05f);
        m.cuprins->closeButton->click();
        // Six steps, enough for the close to be noticed and for the box to open after it.
        run(0.3f);
        EXPECT_FALSE(m.shown(m.cuprins));
        EXPECT_EQ(m.shown(m.box), c.notice);
        if (c.notice) {
            EXPECT_EQ(m.box->textField->text(), text("VIDEO_CEHCK_NOT_RUN"));
            EXPECT_EQ(m.box->currentType, BoxType::OK);
            EXPECT_EQ(m.menu->activeCanvas.get(), m.box);
            // The pointer stays off because the notice has taken over from the closed dialog.
            EXPECT_FALSE(pointerOn());
        } else {
            EXPECT_EQ(m.menu->activeCanvas, nullptr);
            EXPECT_TRUE(pointerOn());
        }
        removeMenu();
    }
}

TEST_F(MainInterfaceTest, OpeningADialogHidesTheActiveOneAndOnlyClicksCount) {
    // Together with offline storage this opens the message box at the start, giving the menu an
    // active dialog to hide.
    VideoDownloader::VideoState = VideoState::ERROR;
    store().setOfflineVideoStorage(true);
    Menu& m = build();
    engine.step(0.05f);
    ASSERT_TRUE(m.shown(m.box));
    // The box keeps the pointer off; the test reaches the buttons under it regardless.
    m.box->releaseInput();
    // The seven event types other than CLICK, each sent to the three buttons: none may open a
    // dialog, hide the box or start a request.
    for (MouseEventType type :
         {MouseEventType::DOUBLE_CLICK, MouseEventType::OVER, MouseEventType::ENTER,
          MouseEventType::DOWN, MouseEventType::PRESSED, MouseEventType::UP, MouseEventType::EXIT})
        for (eng::Object* button : {m.settingsButton, m.cuprinsButton, m.autoPlay})
            send(*button, type);
    EXPECT_FALSE(m.shown(m.settings));
    EXPECT_FALSE(m.shown(m.cuprins));
    EXPECT_TRUE(m.shown(m.box));
    EXPECT_EQ(m.menu->activeCanvas.get(), m.box);
    EXPECT_TRUE(requests.empty());

    // A click replaces the open dialog instead of putting a second one on top of it.
    send(*m.settingsButton, MouseEventType::CLICK);
    EXPECT_FALSE(m.shown(m.box));
    EXPECT_TRUE(m.shown(m.settings));
    EXPECT_EQ(m.menu->activeCanvas.get(), m.settings);
    // Gives up the settings' hold on the pointer, as was done for the box, before the next button
    // is tried.
    m.settings->releaseInput();
    send(*m.cuprinsButton, MouseEventType::CLICK);
    EXPECT_FALSE(m.shown(m.settings));
    EXPECT_TRUE(m.shown(m.cuprins));
    EXPECT_EQ(m.menu->activeCanvas.get(), m.cuprins);
    // Ten steps, well past the two that a real close takes to be noticed. If hiding counted as
    // closing, the active dialog would have been cleared by now.
    run(0.5f);
    EXPECT_EQ(m.menu->activeCanvas.get(), m.cuprins) << "hiding a dialog is not closing it";
    EXPECT_FALSE(pointerOn());
}

// Settings whose volumes only raise SettingsChanged: the layers move through the menu alone.
class VolumeSettings : public DataTesting::MemorySettings {
public:
    // Full volume, the same value the layers are set to in the test.
    float background = 1, sfx = 1, voice = 1;
    float backgroundVolume() override { return background; }
    void setBackgroundVolume(float v) override {
        // Stored before the event is raised, so a listener that reads the volume back gets the new
        // value.
        background = v;
        SettingsChanged.raise(SettingsType::BACKGROUND_VOLUME);
    }
    float sfxVolume() override { return sfx; }
    void setSfxVolume(float v) override {
        sfx = v;
        SettingsChanged.raise(SettingsType::SFX_VOLUME);
    }
    float voiceVolume() override { return voice; }
    void setVoiceVolume(float v) override {
        voice = v;
        SettingsChanged.raise(SettingsType::VOICE_VOLUME);
    }
    // Keeps the menu from treating this as a first run.
    bool playedIntro() override { return true; }
};

// Uses the plain flow fixture, without chapters, dialogs or stored progress: the volumes must work
// on a menu that has none of its fields assigned.
class MainInterfaceVolumeTest : public InterfaceTesting::FlowTest {};

TEST_F(MainInterfaceVolumeTest, AVolumeSettingMovesItsSoundLayerAtOnce) {
    VolumeSettings settings;
    SettingsFactory::setSettingsReference(settings);
    eng::Object& menu = engine.createObject("Menu");
    menu.addComponent<MainInterface>().hasIntro = false;
    // The menu starts here and begins listening to the settings, so a volume changed before this
    // step would not move a layer.
    engine.step(0.05f);
    using TavroUtils::Sound::SoundManager;
    // Pairs a layer with the setter that should move it. The setters capture the local settings by
    // reference.
    struct Case {
        const char* layer;
        std::function<void(float)> set;
    };
    const Case cases[] = {
        {SoundManager::VOICE, [&](float v) { settings.setVoiceVolume(v); }},
        {SoundManager::BACKGROUND, [&](float v) { settings.setBackgroundVolume(v); }},
        {SoundManager::SFX, [&](float v) { settings.setSfxVolume(v); }},
    };
    auto volume = [](const char* layer) {
        return SoundManager::getInstance()->getLayerByName(layer)->Volume();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // Puts all three layers back to 1 before each round, so the one found at 0.25 was moved by
        // this round's setter.
        for (const char* layer : {SoundManager::VOICE, SoundManager::BACKGROUND, SoundManager::SFX})
            SoundManager::getInstance()->getLayerByName(layer)->setVolume(1);
        c.set(0.25f);
        // Checks the other two layers as well, since a setting tied to the wrong layer would show
        // there.
        for (const char* layer : {SoundManager::VOICE, SoundManager::BACKGROUND, SoundManager::SFX})
            EXPECT_FLOAT_EQ(volume(layer), std::string(layer) == c.layer ? 0.25f : 1) << layer;
    }
    settings.setMovieVolume(0.5f);
    EXPECT_FLOAT_EQ(volume(SoundManager::VOICE), 1) << "the movie volume is the player's";

    eng::destroy(menu);
    engine.step(0.05f);
    settings.setVoiceVolume(0.75f);
    // The last round left the voice layer at 1, so 0.75 here would mean that a destroyed menu was
    // still being called.
    EXPECT_FLOAT_EQ(volume(SoundManager::VOICE), 1) << "the listener went with the menu";
}

// The book's own menu scene, from its bundled content, fully wired.
TEST(AuthoredInterfaceScene, LoadsAndWiresTheWholeMenu) {
    // mkdtemp writes the chosen name over the X characters in place, so this has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/tavro-menu-scene-XXXXXX";
    const std::filesystem::path data = mkdtemp(pattern);
    {
        // Lives in an inner block so that the engine is gone before its data directory is removed
        // at the end.
        eng::Engine engine{eng::EngineOptions{tavro_test::bookContent(), 1}};
        eng::platform::setPersistentDataPath(data);  // after the engine, which resets it
        eng::LogCapture log;
        ASSERT_TRUE(engine.loadSceneNow("Init"));  // the chapters
        auto& store = Data::SaveDataManager::getInstance();
        // Settings, progress and video state are all in place before the menu's scene is loaded,
        // because the menu reads them when it starts.
        SettingsFactory::setSettingsReference(store);
        store.setPlayedIntro(true);
        store.setOfflineVideoStorage(true);
        // This state gives a message at the start but no repeated notice after a dialog closes, so
        // one scene covers both.
        VideoDownloader::VideoState = VideoState::COULD_NOT_VERIFY;
        auto& progress = Data::ActionListSave::getInstance();
        // Chapter index 3 and entry 1, both counted from zero: the fourth marker must show, and
        // auto-play must ask for cap4part2.
        progress.setCurrentChapterIndex(3);
        progress.setCurrentActionIndex(1);
        ASSERT_TRUE(engine.loadSceneNow("Interface"));
        engine.step(0.02f);
        EXPECT_THAT(log.texts(eng::LogLevel::Error), ::testing::IsEmpty());

        auto* menu = engine.findObjectOfType<MainInterface>();
        ASSERT_NE(menu, nullptr);
        std::vector<eng::Object*> chapters;
        // The buttons are found by name, cap1 to cap6, and kept in that order, so that index i
        // matches marker i below.
        for (int n = 1; n <= 6; ++n) {
            eng::Object* button = engine.findObject("cap" + std::to_string(n));
            ASSERT_NE(button, nullptr) << n;
            EXPECT_NE(button->getComponent<CapButton>(), nullptr) << n;
            auto* source = button->getComponent<MouseEventSystem>();
            EXPECT_TRUE(source && source->MouseEvent.hasListeners()) << n;
            chapters.push_back(button);
        }
        eng::Object* intro = engine.findObject("intro");
        ASSERT_NE(intro, nullptr);
        EXPECT_NE(intro->getComponent<CapButton>(), nullptr);
        // Each marker sits nearer its own chapter's button than any other.
        ASSERT_EQ(menu->currentChapterIndicators.size(), 6u);
        // Finds the closest button in the x-y plane for each marker. Two markers swapped in the
        // scene's list would each report the other's index, which no check on the count alone
        // would show.
        for (std::size_t i = 0; i < 6; ++i) {
            ASSERT_TRUE(menu->currentChapterIndicators[i]) << i;
            const eng::Vec3 at = menu->currentChapterIndicators[i]->transform().position();
            std::size_t nearest = 0;
            float best = std::numeric_limits<float>::max();
            for (std::size_t b = 0; b < 6; ++b) {
                const eng::Vec3 p = chapters[b]->transform().position();
                const float d = std::hypot(p.x - at.x, p.y - at.y);
                if (d < best) {
                    best = d;
                    nearest = b;
                }
            }
            EXPECT_EQ(nearest, i) << "marker " << i + 1;
            // With progress at index 3 this also says that the other five stay hidden.
            EXPECT_EQ(menu->currentChapterIndicators[i]->activeSelf(), i == 3) << i;
        }
        EXPECT_EQ(ActionList::currentChapterIndex, 3);
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
        ASSERT_TRUE(menu->versionIndicator);
        EXPECT_FALSE(menu->versionIndicator->activeSelf());
        EXPECT_NE(engine.findObjectOfType<InterfaceCloseButton>(), nullptr);

        // The video check's message, in the authored box.
        ASSERT_TRUE(menu->messageBox);
        ASSERT_TRUE(menu->messageBox->textField);
        ASSERT_TRUE(menu->messageBox->okButton);
        EXPECT_TRUE(menu->messageBox->yesButton && menu->messageBox->noButton);
        // Open after the first step, so the scene's own references reach from the menu to the box.
        EXPECT_TRUE(menu->messageBox->object().activeSelf());
        EXPECT_EQ(menu->messageBox->textField->text(),
                  LanguageProvider::currentLanguage->getText("VIDEO_COULD_NOT_VERIFY"));
        menu->messageBox->okButton->click();
        engine.step(0.02f);
        EXPECT_FALSE(menu->messageBox->object().activeSelf());
        ASSERT_TRUE(pointerOn());

        auto click = [](eng::Object& o) {
            auto* source = o.getComponent<MouseEventSystem>();
            ASSERT_NE(source, nullptr) << o.name();
            source->dispatchMouse(MouseEventType::CLICK);
        };
        ASSERT_TRUE(menu->cuprinsButton && menu->cuprinsCanvas);
        click(*menu->cuprinsButton);
        EXPECT_TRUE(menu->cuprinsCanvas->object().activeSelf());
        engine.step(0.02f);
        ASSERT_TRUE(menu->cuprinsCanvas->closeButton);
        menu->cuprinsCanvas->closeButton->click();
        // 0.2 s in ten steps, more than the close needs, so a notice that wrongly followed it
        // would be visible.
        for (int i = 0; i < 10; ++i) engine.step(0.02f);
        EXPECT_FALSE(menu->cuprinsCanvas->object().activeSelf());
        EXPECT_FALSE(menu->messageBox->object().activeSelf())
            << "only a check that has not run asks again";
        ASSERT_TRUE(pointerOn());

        ASSERT_TRUE(menu->settingsButton && menu->settingsCanvas);
        const UI::SettingsCanvas& dialog = *menu->settingsCanvas;
        EXPECT_TRUE(dialog.qualityText && dialog.qualityButtons[0] && dialog.qualityButtons[1] &&
                    dialog.applyButton && dialog.closeButton && dialog.resetProgressButton &&
                    dialog.sfxVolumeSlider && dialog.voiceVolumeSlider && dialog.offlineVidToggle);
        // Must be the very same box, since the reset question below is read through the menu's
        // reference.
        EXPECT_EQ(dialog.messageBox.get(), menu->messageBox.get());
        // The settings are behind the grown-up gate: its sum typed, its button held.
        ASSERT_TRUE(menu->grownUpGate);
        UI::GrownUpGate& gate = *menu->grownUpGate;
        // One button for each digit from 1 to 9 and none for 0, so the number to type must not
        // contain a zero.
        ASSERT_EQ(gate.digitButtons.size(), 9u);
        ASSERT_TRUE(gate.holdButton && gate.closeButton && gate.numberText && gate.entryText &&
                    gate.holdFill);
        click(*menu->settingsButton);
        EXPECT_TRUE(gate.object().activeSelf());
        // The click brings up the gate first; the settings stay closed until it has been passed.
        EXPECT_FALSE(menu->settingsCanvas->object().activeSelf());
        // Digit '1' is at index 0, so a number such as 47 would click indices 3 and 6, in reading
        // order.
        for (char digit : std::to_string(gate.number()))
            gate.digitButtons[static_cast<std::size_t>(digit - '1')]->click();
        gate.holdButton->pointerDown({});
        // The button is held for 110 steps of 0.02 s, 2.2 s in all, before it is let go. The
        // digits alone do not open the settings.
        for (int i = 0; i < 110; ++i) engine.step(0.02f);
        gate.holdButton->pointerUp({}, true);
        EXPECT_FALSE(gate.object().activeSelf());
        EXPECT_TRUE(menu->settingsCanvas->object().activeSelf());
        // The reset asks in the box over the dialog; no keeps the progress.
        menu->settingsCanvas->resetProgressButton->click();
        EXPECT_TRUE(menu->messageBox->object().activeSelf());
        EXPECT_EQ(menu->messageBox->textField->text(),
                  LanguageProvider::currentLanguage->getText("RESET_PROGRESS_QUESTION"));
        menu->messageBox->noButton->click();
        engine.step(0.02f);
        EXPECT_FALSE(menu->messageBox->object().activeSelf());
        // The answer was no, so the chapter stored at the beginning is still there for the
        // auto-play check at the end.
        EXPECT_EQ(progress.currentChapterIndex(), 3);
        ASSERT_TRUE(menu->settingsCanvas->closeButton);
        menu->settingsCanvas->closeButton->click();
        // One step more than the two after which a closed dialog gives the pointer back.
        for (int i = 0; i < 3; ++i) engine.step(0.02f);
        ASSERT_TRUE(pointerOn());

        // Checked before the auto-play click, so it covers loading, wiring and every dialog opened
        // above.
        EXPECT_THAT(log.texts(eng::LogLevel::Warning), ::testing::IsEmpty());

        ASSERT_TRUE(menu->autoPlayButton);
        auto* pulser = menu->autoPlayButton->getComponent<ScalePulser>();
        ASSERT_NE(pulser, nullptr);
        EXPECT_TRUE(pulser->isShaking());
        click(*menu->autoPlayButton);
        // Takes the config out at once, straight after the click: the request is made within the
        // event and needs no further step.
        auto config = MovieConfig::Consume();
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->targetMovie, "cap4part2.mp4") << "the stored entry";
        ASSERT_NE(Navigation::Navigator::getInstance().currentNavParam, nullptr);
        EXPECT_EQ(Navigation::Navigator::getInstance().currentNavParam->targetType,
                  TargetType::MOVIE);
    }
    std::filesystem::remove_all(data);
}

}  // namespace
