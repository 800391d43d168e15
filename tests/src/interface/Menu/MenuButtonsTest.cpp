// The main menu's small button components, built in code: chapter and intro buttons, the
// close button, spoken names, the pulsing effect and the buttons that open pages and
// folders.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/key_code.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/paths.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "src/data/ActionListSave.h"
#include "src/data/SettingsFactory.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/Menu/CapButton.h"
#include "src/interface/Menu/FolderButton.h"
#include "src/interface/Menu/InterfaceCloseButton.h"
#include "src/interface/Menu/MenuVoices.h"
#include "src/interface/Menu/NameSayer.h"
#include "src/interface/Menu/ParentsButton.h"
#include "src/interface/Menu/PlayStoreButton.h"
#include "src/interface/Menu/ScalePulser.h"
#include "src/interface/Menu/SiteButton.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"
#include "src/interface/UI/GrownUpGate.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"
#include "tests/src/interface/interface_test_support.h"

namespace {

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::ActionType;
using InterfacePlayList::InterfaceAction;
using TavroUtils::Events::MouseEventProccessor;
using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;
using TargetType = Events::NavigationEventParams::NavigationTargetType;

// The book's product settings and sounds, but no scenes: a load the buttons ask for is
// refused by the engine and the test's objects stay.
class MenuButtonsTest : public ::testing::Test {
protected:
    // Makes a fresh directory for each fixture and links in only the project file and the sounds.
    // With no scenes under content, a page load can be requested and logged but never replaces the
    // test's objects.
    static std::filesystem::path makeRoot() {
        // A writable array, not a pointer to a literal, because mkdtemp overwrites the six X
        // characters in place with the unique suffix.
        char pattern[] = "/tmp/tavro-menu-XXXXXX";
        const std::filesystem::path root = mkdtemp(pattern);
        const std::filesystem::path book = std::filesystem::path(TAVRO_SOURCE_DIR) / "content";
        std::filesystem::create_directories(root / "content");
        // Links rather than copies: the tests read the real book's data, and the clean-up in the
        // destructor stays confined to this directory.
        std::filesystem::create_symlink(book / "project.json", root / "content/project.json");
        std::filesystem::create_directory_symlink(book / "sounds", root / "content/sounds");
        return root;
    }
    // After the engine, whose making resets the platform's paths.
    MenuButtonsTest() { eng::platform::setPersistentDataPath(root_ / "data/tavro"); }
    // remove_all deletes symbolic links without following them, so the book's own project file and
    // sounds survive.
    ~MenuButtonsTest() override { std::filesystem::remove_all(root_); }

    // Gives every test three identical chapters, at indices 0 to 2, each with two movie parts and
    // a game. Position 2 is therefore the last valid one in a chapter. A test that needs other
    // chapters must clear these first.
    void SetUp() override {
        for (int c = 0; c < 3; ++c)
            ActionList::AddCapitol({{ActionType::MOVIE, "part1", ActionSubType::PART},
                                    {ActionType::MOVIE, "part2", ActionSubType::PART},
                                    {ActionType::GAME, "game1", ActionSubType::NONE}});
        // Records only the target type of each navigation request, in order, so a test can tell
        // both which kind of page was asked for and that it was asked for exactly once.
        Events::NavigationEventSystem::getInstance().NavigationStartEvent.add(
            [this](std::shared_ptr<Events::NavigationEventParams> p) {
                requests.push_back(p->targetType);
            });
    }

    // A sprite button: a sprite, a collider and the component under test.
    template <class T>
    T& spriteButton(const std::string& name) {
        // The sprite and collider go on before the component under test, which finds them already
        // there when it is added. The object's name matters too: chapter buttons and the name
        // sayer take their chapter or clip from it.
        eng::Object& o = engine.createObject(name);
        o.addComponent<eng::SpriteRenderer>();
        o.addComponent<eng::CircleCollider2D>();
        T& t = o.addComponent<T>();
        // One frame, so that the component has started before the caller sends it anything. Fields
        // a test sets on the returned reference are therefore set after the start.
        engine.step(0.02f);
        return t;
    }
    // Hands the event straight to the object's mouse component, with no pointer position or hit
    // test involved. It works only for sprite buttons, since UI ones carry no MouseEventSystem and
    // the lookup would give null.
    static void send(eng::Object& o, MouseEventType type) {
        o.getComponent<MouseEventSystem>()->dispatchMouse(type);
    }
    // Press and release are injected in separate frames, so the engine sees a key that is down for
    // one whole step and then up.
    void pressKey(eng::KeyCode key) {
        auto& pump = *engine.system<eng::EventPump>();
        pump.inject(eng::InputEvent::keyDown(static_cast<int>(key)));
        engine.step(0.02f);
        pump.inject(eng::InputEvent::keyUp(static_cast<int>(key)));
        engine.step(0.02f);
    }

    // Must stay declared before the engine: members are initialised in declaration order, and the
    // engine's options are built from this path.
    std::filesystem::path root_ = makeRoot();
    eng::Engine engine{eng::EngineOptions{root_ / "content", 5}};
    eng::LogCapture log;
    // Filled by the handler added in SetUp. Tests that loop over several buttons clear it at the
    // start of each round.
    std::vector<TargetType> requests;
};

// A gate built in code: nine keys and the hold button, hidden until it is asked.
UI::GrownUpGate& buildGate(eng::Engine& engine) {
    // Switched off before the gate component is added, so the gate does not become active while
    // its keys and hold button are still unset.
    eng::Object& o = engine.createObject("Gate");
    o.setActive(false);
    auto& gate = o.addComponent<UI::GrownUpGate>();
    // Keys go in by ascending digit, so digit d sits at index d - 1: key 1 at index 0, key 9 at
    // index 8. passGate and the wrong-digit test rely on this order.
    for (int digit = 1; digit <= 9; ++digit)
        gate.digitButtons.emplace_back(&engine.createObject("Key" + std::to_string(digit), &o)
                                            .addComponent<eng::ui::Button>());
    gate.holdButton = &engine.createObject("Hold", &o).addComponent<eng::ui::Button>();
    return gate;
}

// Answers the gate as a grown-up would: types the expected number, then holds the button. The gate
// must already have been asked by a click.
void passGate(UI::GrownUpGate& gate, eng::Engine& engine) {
    // The number is read once, before the first key is clicked. For example, 12 clicks index 0 and
    // then index 1. There is no key for 0, so the number must not contain that digit.
    for (char digit : std::to_string(gate.number()))
        gate.digitButtons[static_cast<std::size_t>(digit - '1')]->click();
    gate.holdButton->pointerDown({});
    // 110 steps of 0.02 s hold the button for 2.2 s, which has to outlast the time the gate
    // demands. Raise the count if that time grows.
    for (int i = 0; i < 110; ++i) engine.step(0.02f);
    gate.holdButton->pointerUp({}, true);
}

// The stored position belongs to one chapter only. With chapter index 1 and action 2 stored, cap2
// opens at 2, while cap1 and cap3 open at their beginning.
TEST_F(MenuButtonsTest, AChapterButtonOpensItsChapterAtTheStoredPosition) {
    auto& progress = Data::ActionListSave::getInstance();
    progress.setCurrentChapterIndex(1);
    progress.setCurrentActionIndex(2);
    for (const auto& [name, chapter, position] :
         {std::tuple{"cap1", 0, 0}, std::tuple{"cap2", 1, 2}, std::tuple{"cap3", 2, 0}}) {
        SCOPED_TRACE(name);
        requests.clear();
        // Starts from 1, which is none of the expected positions, so both the reset to 0 and the
        // restore to 2 show up as real changes.
        ActionList::chapters[static_cast<std::size_t>(chapter)]->currentIndex = 1;
        eng::Object& button = spriteButton<CapButton>(name).object();
        EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents);
        send(button, MouseEventType::DOWN);
        send(button, MouseEventType::ENTER);
        EXPECT_TRUE(requests.empty()) << "only a click opens";
        send(button, MouseEventType::CLICK);
        EXPECT_EQ(ActionList::currentChapterIndex, chapter);
        EXPECT_EQ(ActionList::chapters[static_cast<std::size_t>(chapter)]->currentIndex, position);
        EXPECT_THAT(requests, ::testing::ElementsAre(TargetType::CAPITOL));
        EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:Interface_Capitol"));
        // Removed and stepped once, so the next round's button does not share the scene with this
        // one.
        eng::destroy(button);
        engine.step(0.02f);
    }
}

TEST_F(MenuButtonsTest, TheIntroButtonPlaysTheIntroFromWhereItIsKept) {
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        requests.clear();
        // The name decides what the button does: "intro" asks for a movie, while a name such as
        // "capitol", equally without a number, is an error.
        eng::Object& o = engine.createObject("intro");
        o.addComponent<eng::SpriteRenderer>();
        o.addComponent<eng::CircleCollider2D>();
        // Built by hand instead of through spriteButton, because that helper runs a frame before
        // returning and the flag is to be set before the button starts.
        o.addComponent<CapButton>().isIntroOffline = offline;
        engine.step(0.02f);
        send(o, MouseEventType::CLICK);
        // An assertion rather than an expectation, since the configuration is dereferenced next.
        // The offline flag changes only the movie type expected: streaming assets when set, normal
        // otherwise.
        auto config = MovieConfig::Consume();
        ASSERT_NE(config, nullptr);
        InterfaceTesting::expectIntroConfig(*config, offline
                                                         ? MovieConfig::MovieType::STREAMING_ASSETS
                                                         : MovieConfig::MovieType::NORMAL);
        EXPECT_THAT(requests, ::testing::ElementsAre(TargetType::MOVIE));
        eng::destroy(o);
        engine.step(0.02f);
    }
}

TEST_F(MenuButtonsTest, AChapterButtonWithoutANumberFailsAndNothingHappens) {
    eng::Object& button = spriteButton<CapButton>("capitol").object();
    // A marker value: if the failed click still chose a chapter, the index would most likely move
    // away from 2. The single error counted covers both the button's start and the click.
    ActionList::currentChapterIndex = 2;
    send(button, MouseEventType::CLICK);
    EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_EQ(ActionList::currentChapterIndex, 2);
    EXPECT_TRUE(requests.empty());
}

TEST_F(MenuButtonsTest, ARefusedChaptersButtonIsDimmedAndOpensNothingWhileTheOthersKeepTheirs) {
    // Drops the chapters SetUp added, so that the playlist comes from the product configuration
    // alone.
    ActionList::chapters.clear();
    eng::Object& config = engine.createObject("CONFIG_DEBUG");
    // Inactive while its chapters are filled in, because the configuration hands them over when it
    // becomes active.
    config.setActive(false);
    auto chapter = [](const char* target) {
        CapitolList list(1);
        list[0] = InterfaceAction(ActionType::MOVIE, target, ActionSubType::PART);
        return list;
    };
    // One action of type NONE makes this chapter unusable. It still keeps its slot, so the chapter
    // after it stays at index 2.
    CapitolList refused(1);
    refused[0] = InterfaceAction(ActionType::NONE, "", ActionSubType::NONE);
    config.addComponent<ProductConfig>().chapters = {chapter("cap1part1"), refused,
                                                     chapter("cap3part1")};
    config.setActive(true);
    log.clear();

    // Adds a child label as well as the sprite, since both must fade. It runs no frame itself: the
    // three buttons start together in the step after they are all built.
    auto button = [&](const std::string& name) -> eng::Object& {
        eng::Object& o = engine.createObject(name);
        o.addComponent<eng::SpriteRenderer>().setColor({1, 0.5f, 0.5f, 1});
        o.addComponent<eng::CircleCollider2D>();
        o.addComponent<CapButton>();
        engine.createObject("Label", &o).addComponent<eng::WorldText>().setColor({0, 0, 1, 1});
        return o;
    };
    eng::Object& cap2 = button("cap2");
    eng::Object& cap3 = button("cap3");
    eng::Object& cap4 = button("cap4");  // no such chapter
    engine.step(0.02f);
    // True only when the sprite and its label are both partly transparent. The label is the
    // button's only child, hence index 0.
    auto dimmed = [](eng::Object& o) {
        const eng::Color sprite = o.getComponent<eng::SpriteRenderer>()->color();
        const eng::Color label = o.children()[0]->getComponent<eng::WorldText>()->color();
        return sprite.a < 1 && label.a < 1;
    };
    EXPECT_TRUE(dimmed(cap2));
    EXPECT_TRUE(dimmed(cap4));
    EXPECT_FALSE(dimmed(cap3));
    // The sprite was given a reddish colour on purpose: only its alpha may change to the tint's,
    // so red, green and blue must still be 1, 0.5 and 0.5.
    EXPECT_EQ(cap2.getComponent<eng::SpriteRenderer>()->color(),
              (eng::Color{1, 0.5f, 0.5f, CapButton::UNAVAILABLE_TINT.a}))
        << "its own colour, faded";

    // Neither cap2 (index 1) nor cap4 (index 3) stands for 0, so a click that wrongly selected its
    // chapter would be noticed.
    ActionList::currentChapterIndex = 0;
    for (eng::Object* unavailable : {&cap2, &cap4}) {
        send(*unavailable, MouseEventType::CLICK);
        EXPECT_TRUE(requests.empty()) << unavailable->name();
        EXPECT_EQ(ActionList::currentChapterIndex, 0) << unavailable->name();
    }
    send(cap3, MouseEventType::CLICK);
    EXPECT_THAT(requests, ::testing::ElementsAre(TargetType::CAPITOL));
    ASSERT_NE(ActionList::currentChapter(), nullptr);
    // Name and index still match despite the refused chapter: cap3 means index 2, whose first
    // action is cap3part1. Had the refused entry been removed, index 2 would no longer exist.
    EXPECT_EQ(ActionList::currentChapter()->getActionAt(0)->target, "cap3part1")
        << "chapter 3's button opens chapter 3's playlist";
}

// The same chapter button on a UI object: it reacts to the click of the Button beside it, so the
// test calls click() instead of sending a mouse event.
TEST_F(MenuButtonsTest, AUiToolkitChapterButtonOpensOnItsOwnClick) {
    eng::Object& o = engine.createObject("cap3");
    o.addComponent<eng::ui::Image>();
    auto& button = o.addComponent<eng::ui::Button>();
    o.addComponent<CapButton>();
    engine.step(0.02f);
    EXPECT_EQ(o.getComponent<MouseEventSystem>(), nullptr) << "the UI takes the pointer itself";
    button.click();
    EXPECT_EQ(ActionList::currentChapterIndex, 2);
    EXPECT_THAT(requests, ::testing::ElementsAre(TargetType::CAPITOL));
}

// The component chooses its input path from what the object carries. A sprite gets a
// MouseEventSystem and mouse-move capture is on; an object with a UI image gets no mouse
// component, which is checked straight after adding it.
TEST_F(MenuButtonsTest, InterfaceButtonsMakeSpritesPointerTargets) {
    eng::Object& sprite = spriteButton<InterfaceButton>("plain").object();
    EXPECT_NE(sprite.getComponent<MouseEventSystem>(), nullptr);
    EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    eng::Object& ui = engine.createObject("ui");
    ui.addComponent<eng::ui::Image>();
    ui.addComponent<InterfaceButton>();
    EXPECT_EQ(ui.getComponent<MouseEventSystem>(), nullptr);
}

TEST_F(MenuButtonsTest, TheCloseButtonQuitsOnAClickOrEscape) {
    eng::Object& close = spriteButton<InterfaceCloseButton>("inchide").object();
    send(close, MouseEventType::DOWN);
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "Would quit the app"));
    send(close, MouseEventType::CLICK);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Would quit the app"), 1)
        << "a headless run only says so";
    // Goes through the engine's event pump, unlike the click. The count rises from 1 to 2, so a
    // full press and release asks to quit once, not once for each half.
    pressKey(eng::KeyCode::Escape);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Would quit the app"), 2);
    EXPECT_FALSE(engine.quitRequested());
}

TEST_F(MenuButtonsTest, NameSayerSpeaksTheItemsNameWhileThePointerIsOnIt) {
    auto& store = Data::SaveDataManager::getInstance();
    // Has to come before the sayer is created, because the sayer applies the stored voice volume
    // when it starts.
    TavroUtils::Data::SettingsFactory::setSettingsReference(store);
    store.setVoiceVolume(0.4f);
    eng::Object& voices = engine.createObject("Voices");
    voices.setActive(false);
    auto& list = voices.addComponent<MenuVoices>();
    // The clip is found by the object's name: cap2.wav serves the item called "cap2". The list is
    // filled while the object is inactive, so it is complete on activation.
    list.clips = {engine.assets().load<eng::AudioClip>("sounds/names/cap2.wav")};
    voices.setActive(true);
    const auto layer = TavroUtils::Sound::SoundManager::getInstance()->getLayerByName("VOICE");
    // Set to full volume first, so the 0.4 seen below can only come from the sayer's start.
    layer->setVolume(1);

    auto& sayer = spriteButton<NameSayer>("cap2");
    EXPECT_FLOAT_EQ(layer->Volume(), 0.4f) << "the stored voice volume, when it starts";
    send(sayer.object(), MouseEventType::ENTER);
    ASSERT_NE(sayer.playingSound, nullptr);
    EXPECT_EQ(sayer.playingSound->Name(), "cap2");
    EXPECT_TRUE(sayer.playingSound->isPlaying());
    // Kept aside because leaving the item clears the field, and the test still has to ask this
    // sound whether it stopped.
    const auto sound = sayer.playingSound;
    send(sayer.object(), MouseEventType::EXIT);
    EXPECT_EQ(sayer.playingSound, nullptr);
    EXPECT_FALSE(sound->isPlaying());

    // An item without a clip must be harmless both ways: entering starts nothing, and leaving
    // copes with there being no sound to stop. Neither may log a warning.
    auto& silent = spriteButton<NameSayer>("cuprins");
    send(silent.object(), MouseEventType::ENTER);
    EXPECT_EQ(silent.playingSound, nullptr) << "no clip of that name: nothing plays";
    send(silent.object(), MouseEventType::EXIT);
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

// The expected values trace one pulse per second from a rest scale of 2: 2.05 at 0.25 s, a peak of
// 2.1 at 0.5 s, back to 2 at 1 s, and 2.05 again at 1.25 s. Only x and y move; z stays at 1.
TEST_F(MenuButtonsTest, ScalePulserBreathesAroundTheRestScaleUntilItEnds) {
    eng::Object& o = engine.createObject("autoplay");
    o.transform().setLocalScale({2, 2, 1});
    auto& pulser = o.addComponent<ScalePulser>();
    engine.step(0.02f);
    pulser.startPulsating();
    pulser.startPulsating();  // replaces the pulse, never two at once
    EXPECT_TRUE(pulser.isShaking());
    // Steps of 1/32 s are exact in binary, so the elapsed time gathers no rounding error. A
    // quarter second is 8 steps; the added 0.5 rounds the count to the nearest whole number.
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 32 + 0.5f); ++i) engine.step(1.0f / 32);
    };
    run(0.25f);
    EXPECT_NEAR(o.transform().localScale().x, 2.05f, 0.01f);
    EXPECT_FLOAT_EQ(o.transform().localScale().z, 1);
    run(0.25f);
    EXPECT_NEAR(o.transform().localScale().x, 2.1f, 0.01f);
    run(0.5f);
    EXPECT_NEAR(o.transform().localScale().x, 2.0f, 0.01f);
    run(0.25f);
    EXPECT_NEAR(o.transform().localScale().y, 2.05f, 0.01f) << "and again";
    // Called in mid-pulse, at about 2.05. The rest scale must be back at once, without another
    // frame, and exactly, so it is compared without the tolerance used above.
    pulser.endPulsating();
    EXPECT_FALSE(pulser.isShaking());
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2);
    run(1);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2) << "nothing left running";
}

// With no address of its own, each button opens the one from the product's settings, and only
// after the gate is passed.
TEST_F(MenuButtonsTest, LinkButtonsOpenTheProductsAddresses) {
    UI::GrownUpGate& gate = buildGate(engine);
    auto& siteButton = spriteButton<SiteButton>("site");
    auto& storeButton = spriteButton<PlayStoreButton>("store");
    // Both buttons share one gate, so each request has to be answered before the next button is
    // clicked.
    siteButton.gate = storeButton.gate = &gate;
    eng::Object& site = siteButton.object();
    eng::Object& store = storeButton.object();
    send(site, MouseEventType::UP);
    EXPECT_FALSE(gate.object().activeSelf()) << "only a click asks";
    send(site, MouseEventType::CLICK);
    passGate(gate, engine);
    send(store, MouseEventType::CLICK);
    passGate(gate, engine);
    // A superset, because other information lines may be in the log as well. The count that
    // follows makes sure the site was opened only once.
    EXPECT_THAT(
        log.texts(eng::LogLevel::Info),
        ::testing::IsSupersetOf({"Would open: https://www.example.org/cartea-tavro",
                                 "Would open: https://www.example.org/magazin/dezvoltator/tavro"}));
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Would open: https://www.example.org/cartea-tavro"),
              1);

    auto& own = spriteButton<SiteButton>("own");
    // Set after the button has started, and still used in place of the product's address.
    own.url = "https://www.example.org/alta";
    own.gate = &gate;
    send(own.object(), MouseEventType::CLICK);
    passGate(gate, engine);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Would open: https://www.example.org/alta"));
}

TEST_F(MenuButtonsTest, FolderButtonsOpenTheResourceFolders) {
    UI::GrownUpGate& gate = buildGate(engine);
    // The helper has already run the first frame, so the button has hidden itself by the time it
    // is returned.
    auto& hidden = spriteButton<FolderButton>("folder");
    EXPECT_FALSE(hidden.object().activeSelf()) << "it hides itself when it starts";
    hidden.object().setActive(true);  // as a scene of another product might
    hidden.gate = &gate;
    send(hidden.object(), MouseEventType::CLICK);
    passGate(gate, engine);
    // The folder lies beside the persistent data directory, not in it: with data/tavro set in the
    // constructor, the result is data/Resurse.
    const std::string beside = (root_ / "data/Resurse").string();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, beside));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Would open: " + beside));

    // This variant looks in the current working directory instead and takes the folder's name from
    // its field. The name used here has a non-ASCII letter, which must reach the log unchanged.
    auto& here = spriteButton<FolderButtonQuillet>("folder2");
    here.folderName = "Fișe";
    here.gate = &gate;
    send(here.object(), MouseEventType::CLICK);
    passGate(gate, engine);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info,
                             "Would open: " + (std::filesystem::current_path() / "Fișe").string()));
}

TEST_F(MenuButtonsTest, WithAGateTheLinkAndFolderButtonsOpenOnlyForAGrownUp) {
    UI::GrownUpGate& gate = buildGate(engine);
    auto& site = spriteButton<SiteButton>("site");
    auto& store = spriteButton<PlayStoreButton>("store");
    auto& folder = spriteButton<FolderButtonQuillet>("folder");
    site.gate = &gate;
    store.gate = &gate;
    folder.gate = &gate;
    // The folder name this button uses when its field is left alone, again under the working
    // directory.
    const std::string folderPath = (std::filesystem::current_path() / "Resurse").string();
    struct Case {
        eng::Object& button;
        std::string opened;
    };
    // Each case holds a reference to a live object, so the buttons must not be destroyed before
    // the loop is done.
    const Case cases[] = {
        {site.object(), "Would open: https://www.example.org/cartea-tavro"},
        {store.object(), "Would open: https://www.example.org/magazin/dezvoltator/tavro"},
        {folder.object(), "Would open: " + folderPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.name());
        send(c.button, MouseEventType::CLICK);
        EXPECT_TRUE(gate.object().activeSelf());
        EXPECT_FALSE(log.contains(eng::LogLevel::Info, c.opened)) << "asked first";
        // The result's first digit is 1: 2 is wrong.
        gate.digitButtons[1]->click();
        EXPECT_FALSE(gate.object().activeSelf()) << "a wrong digit shuts the gate";
        // 150 steps of 0.02 s make 3 s, longer than a complete hold in passGate, so an opening
        // that was merely delayed would show up here.
        for (int i = 0; i < 150; ++i) engine.step(0.02f);
        EXPECT_FALSE(log.contains(eng::LogLevel::Info, c.opened));

        // A failed attempt does not lock the button: a new click asks again and can be answered
        // properly.
        send(c.button, MouseEventType::CLICK);
        passGate(gate, engine);
        EXPECT_FALSE(gate.object().activeSelf());
        // Exactly one, so the request refused earlier is not carried out along with the one that
        // was granted.
        EXPECT_EQ(log.count(eng::LogLevel::Info, c.opened), 1);
    }
}

// A gated button whose scene names no gate opens nothing, however often it is tapped, and
// the log names it once.
TEST_F(MenuButtonsTest, AGatedButtonWithoutItsGateRefusesAndSaysSoOnce) {
    eng::Object& parents = spriteButton<ParentsButton>("parents").object();
    eng::Object& site = spriteButton<SiteButton>("site").object();
    eng::Object& store = spriteButton<PlayStoreButton>("store").object();
    eng::Object& folder = spriteButton<FolderButtonQuillet>("folder").object();
    // None of the four has had its gate field set. The message includes the button's path, so each
    // one's errors are counted separately.
    for (eng::Object* button : {&parents, &site, &store, &folder}) {
        SCOPED_TRACE(button->name());
        // Three clicks but one error expected: the refusal is repeated for every click, the report
        // is not.
        for (int i = 0; i < 3; ++i) send(*button, MouseEventType::CLICK);
        EXPECT_EQ(log.count(eng::LogLevel::Error,
                            "'" + button->path() +
                                "' names no grown-up gate (its field \"gate\"): what it opens "
                                "stays shut"),
                  1);
    }
    // One more frame, so an opening or page load put off until the next step would be in the log
    // before it is searched.
    engine.step(0.02f);
    EXPECT_THAT(log.texts(eng::LogLevel::Info),
                ::testing::Not(::testing::Contains(::testing::HasSubstr("Would open"))));
    // The parents' button leads to a page rather than an address or folder, so its refusal needs
    // this check of its own.
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "Loading:Parinti"));
}

}  // namespace
