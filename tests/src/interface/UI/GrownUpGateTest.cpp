// The grown-up gate of the book's own menu scene, played through the real pointer path: a
// grown-up who types the written number and holds the green button reaches the settings
// and the parents' page; a wrong digit, letting go early and the close button shut it; the
// setting behind it turns it off; and 10,000 random monkey actions over the menu never pass.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/input/input.h"
#include "engine/input/monkey.h"
#include "engine/input/pointer_router.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/paths.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/Menu/MainInterface.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/UI/GrownUpGate.h"
#include "src/interface/UI/SettingsCanvas.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"

namespace {

using namespace TavroUtils::Interface;
using TavroUtils::Data::SettingsFactory;
using UI::GrownUpGate;

// Loads the book's real scenes and drives them with injected pointer events, so routing, hit
// positions and blocking all take part. A test names a scene path, the helpers turn it into a
// screen point and queue events there, and the next frame delivers them.
class GrownUpGateTest : public ::testing::Test {
protected:
    GrownUpGateTest() {
        char pattern[] = "/tmp/tavro-gate-XXXXXX";
        data_ = mkdtemp(pattern);
        eng::platform::setPersistentDataPath(data_);  // after the engine, which resets it
        eng::platform::setScreenSize({1280, 720});
        engine.setQuitIgnored(true);
    }
    ~GrownUpGateTest() override { std::filesystem::remove_all(data_); }

    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Init"));  // the chapters and the loading screen
        auto& store = Data::SaveDataManager::getInstance();
        SettingsFactory::setSettingsReference(store);
        store.setPlayedIntro(true);
        store.setOfflineVideoStorage(false);
        openMenu();
    }
    // Also used to come back after the menu was left. The menu and the gate belong to the loaded
    // scene, so both references are looked up again. A failing ASSERT here returns only from this
    // helper, not from the test that called it.
    void openMenu() {
        ASSERT_TRUE(engine.loadSceneNow("Interface"));
        frame();
        menu = engine.findObjectOfType<MainInterface>();
        ASSERT_TRUE(menu && menu->settingsCanvas && menu->grownUpGate);
        gate = menu->grownUpGate;
    }

    void frame(float dt = 1.0f / 60) { engine.step(dt); }
    // Steps frames of 1/60 s until their sum reaches the given time. Rounding of the sum can add a
    // frame, so tests keep clear of exact limits, such as 2.1 s for a hold of two seconds.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) frame();
    }
    // UI controls give the centre of their screen rectangle, while other scene objects are
    // projected through the main camera. An unknown path fails the test and returns a default
    // point, so the caller carries on without a null pointer.
    eng::Vec2 screenOf(const std::string& path) {
        eng::Object* o = engine.findObject(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        if (auto* rect = o->getComponent<eng::ui::RectTransform>())
            return rect->screenRect().center();
        return eng::Camera::main()->worldToScreenPoint(o->transform().position()).xy();
    }
    // Moves the pointer to the target before pressing, and remembers the point so that release
    // lets go at the same place. Between the two calls the button stays down for as long as the
    // test runs frames.
    void press(const std::string& path) {
        const eng::Vec2 at = screenOf(path);
        pump.inject(eng::InputEvent::pointerMove(at));
        pump.inject(eng::InputEvent::pointerDown(at));
        frame();
        pressedAt = at;
    }
    void release() {
        pump.inject(eng::InputEvent::pointerUp(pressedAt));
        frame();
    }
    // The extra frame after the release gives the menu time to react before the test looks at it.
    void tap(const std::string& path) {
        press(path);
        release();
        frame();
    }
    void typeDigit(int digit) { tap("GrownUpGate/Panel/Keys/Key" + std::to_string(digit)); }
    // Types the tens first: for 47 it taps 4 and then 7.
    void typeNumber() {
        typeDigit(gate->number() / 10);
        typeDigit(gate->number() % 10);
    }
    bool shown(const std::string& path) {
        eng::Object* o = engine.findObject(path);
        return o && o->activeInHierarchy();
    }
    bool settingsShown() { return menu->settingsCanvas->object().activeSelf(); }
    bool gateShown() { return gate->object().activeSelf(); }
    std::string entry() { return gate->entryText->text(); }
    // The gate's instructions are being said.
    static bool saying() {
        for (const auto& s :
             TavroUtils::Sound::SoundManager::getInstance()->getAudibleSoundByName("poarta"))
            if (s->isPlaying()) return true;
        return false;
    }
    // Counts log messages, so it covers the whole test and also catches a pass whose dialog has
    // already closed again.
    int passes() const { return log.count(eng::LogLevel::Info, "Grown-up gate passed"); }

    std::filesystem::path data_;
    // Declared before the systems below, because their initializers add themselves to it or look
    // themselves up in it. They are held by reference, so they must not be used once the engine is
    // gone.
    eng::Engine engine{eng::EngineOptions{std::filesystem::path(TAVRO_SOURCE_DIR) / "content", 3}};
    eng::EventPump& pump = engine.addSystem(std::make_unique<eng::EventPump>());
    eng::Input& input = eng::Input::of(engine);
    eng::PointerRouter& router = eng::PointerRouter::of(engine);
    eng::ui::UiSystem& ui = engine.addSystem(std::make_unique<eng::ui::UiSystem>(engine));
    eng::LogCapture log;
    eng::Ref<GrownUpGate> gate;
    eng::Ref<MainInterface> menu;
    eng::Vec2 pressedAt;
};

TEST_F(GrownUpGateTest, AGrownUpTypesTheWrittenNumberAndHoldsTheGreenButtonToReachTheSettings) {
    tap("setari");
    ASSERT_TRUE(gateShown());
    EXPECT_FALSE(settingsShown());
    EXPECT_TRUE(saying()) << "the spoken instructions";
    EXPECT_EQ(gate->numberText->text(), GrownUpGate::inWords(gate->number()));
    EXPECT_EQ(entry(), "_ _");
    typeDigit(gate->number() / 10);
    EXPECT_EQ(entry(), std::to_string(gate->number() / 10) + " _");
    typeDigit(gate->number() % 10);
    EXPECT_EQ(entry(),
              std::to_string(gate->number() / 10) + " " + std::to_string(gate->number() % 10));
    press("GrownUpGate/Panel/Hold");
    // 1.5 of the 2 seconds should fill the bar to about 0.75, hence the check for more than 0.6.
    // The next 0.6 s bring the hold to 2.1 s and pass the gate.
    run(1.5f);
    EXPECT_TRUE(gateShown()) << "held for less than two seconds";
    EXPECT_GT(gate->holdFill->anchorMax().x, 0.6f);
    run(0.6f);
    release();
    EXPECT_FALSE(gateShown());
    EXPECT_FALSE(saying()) << "they stop with the gate";
    EXPECT_TRUE(settingsShown());
    EXPECT_EQ(menu->activeCanvas.get(), menu->settingsCanvas.get());
    EXPECT_EQ(passes(), 1);
}

TEST_F(GrownUpGateTest, AWrongDigitTheCloseButtonOrLettingGoEarlyNeverOpenTheSettings) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool gateStays;
    };
    // The actions read the number when they run, not when the table is built, because it is drawn
    // anew at each opening. gateStays separates typing mistakes, which shut the gate, from failed
    // holds, which leave it open for another try.
    const Case cases[] = {
        {"a wrong first digit", [&] { typeDigit(gate->number() % 10); },  // the digits differ
         false},
        {"a wrong second digit",
         [&] {
             // The digits differ, so repeating the first is sure to be wrong: for 47 this types 4
             // and 4.
             typeDigit(gate->number() / 10);
             typeDigit(gate->number() / 10);
         },
         false},
        {"a third digit",
         [&] {
             // Even a number typed correctly is spoilt by one more digit.
             typeNumber();
             typeDigit(1);
         },
         false},
        {"the close button", [&] { tap("GrownUpGate/Panel/Close"); }, false},
        {"holding before the number is typed",
         [&] {
             // Three seconds are longer than the required hold, so only the untyped number can be
             // what keeps the gate from opening.
             press("GrownUpGate/Panel/Hold");
             run(3);
             release();
         },
         true},
        {"letting go after a second, twice",
         [&] {
             typeNumber();
             // Two holds of 1.2 s add up to 2.4 s. They would pass if the time were carried over,
             // so each release has to set it back to zero.
             for (int i = 0; i < 2; ++i) {
                 press("GrownUpGate/Panel/Hold");
                 run(1.2f);
                 release();
                 EXPECT_FLOAT_EQ(gate->holdFill->anchorMax().x, 0) << "the bar empties";
             }
         },
         true},
        {"taps on the hold button",
         [&] {
             typeNumber();
             for (int i = 0; i < 30; ++i) tap("GrownUpGate/Panel/Hold");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tap("setari");
        ASSERT_TRUE(gateShown());
        c.act();
        EXPECT_EQ(gateShown(), c.gateStays);
        EXPECT_FALSE(settingsShown());
        // Cases that leave the gate open are shut here, so the next one starts from the menu with
        // a new number.
        if (gateShown()) tap("GrownUpGate/Panel/Close");
        EXPECT_FALSE(gateShown());
        // Shut, it lets the menu hear the pointer again.
        EXPECT_FALSE(input.blocked());
    }
    EXPECT_EQ(passes(), 0);
}

TEST_F(GrownUpGateTest, ItsNumbersAreTwoDifferentDigitsFromOneToNineWrittenInWords) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        gate->Activate();
        const int n = gate->number();
        // The tens run from 2 to 9 and the units from 1 to 9 without the tens digit. That makes 21
        // the lowest number and 98 the highest, as 99 would repeat a digit.
        ASSERT_GE(n, 21);
        ASSERT_LE(n, 98);
        ASSERT_NE(n % 10, 0) << n;
        ASSERT_NE(n % 10, n / 10) << n;
        seen.insert(n);
        gate->closeMe();
    }
    // Eight tens with eight possible units each make 64 numbers, and 400 openings should show more
    // than 50 of them.
    EXPECT_GT(seen.size(), 50u) << "the number changes from one opening to the next";
    // Each tens word from 20 to 90 appears except where the units vary, and 60 covers a number
    // without units, which the gate itself does not draw.
    const std::pair<int, const char*> words[] = {
        {21, "douăzeci și unu"},   {32, "treizeci și doi"},   {47, "patruzeci și șapte"},
        {56, "cincizeci și șase"}, {68, "șaizeci și opt"},    {79, "șaptezeci și nouă"},
        {83, "optzeci și trei"},   {94, "nouăzeci și patru"}, {60, "șaizeci"},
    };
    for (const auto& [n, text] : words) EXPECT_EQ(GrownUpGate::inWords(n), text) << n;
}

TEST_F(GrownUpGateTest, TheSettingBehindTheGateTurnsItOffWithApply) {
    // A failing ASSERT in this lambda leaves only the lambda, so the checks after each call still
    // run.
    auto passToSettings = [&] {
        tap("setari");
        ASSERT_TRUE(gateShown());
        typeNumber();
        press("GrownUpGate/Panel/Hold");
        run(2.1f);
        release();
        ASSERT_TRUE(settingsShown());
    };
    const UI::SettingsCanvas& settings = *menu->settingsCanvas;
    ASSERT_TRUE(settings.grownUpGateToggle);
    passToSettings();
    EXPECT_TRUE(settings.grownUpGateToggle->isOn());
    tap("Settings/Panel/Gate");
    EXPECT_FALSE(settings.grownUpGateToggle->isOn());
    tap("Settings/Panel/Close");
    // Waits past any delayed closing before checking that the switch, flipped but not applied, had
    // no effect.
    run(0.2f);
    EXPECT_TRUE(GrownUpGate::isOn()) << "closed without apply";

    passToSettings();
    EXPECT_TRUE(settings.grownUpGateToggle->isOn()) << "the stored setting, shown again";
    tap("Settings/Panel/Gate");
    tap("Settings/Panel/Apply");
    // Apply closes the dialog a tenth of a second later, so 0.3 s is enough for it to be gone.
    run(0.3f);
    EXPECT_FALSE(settingsShown());
    EXPECT_FALSE(GrownUpGate::isOn());

    // With the gate off, the same button must lead straight to the settings. That is also the only
    // way here to switch it on again, which takes effect at the next tap.
    tap("setari");
    EXPECT_FALSE(gateShown());
    EXPECT_TRUE(settingsShown()) << "the gate is off";
    EXPECT_FALSE(settings.grownUpGateToggle->isOn());
    tap("Settings/Panel/Gate");
    tap("Settings/Panel/Apply");
    run(0.3f);
    tap("setari");
    EXPECT_TRUE(gateShown()) << "on again";
}

TEST_F(GrownUpGateTest, TheParentsButtonLoadsTheParentsPageOnceTheGateIsPassed) {
    tap("parinti");
    ASSERT_TRUE(gateShown());
    // The page must not even start to load behind the closed gate, so the log is checked before
    // the number is typed as well as after the hold.
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "Loading:Parinti"));
    typeNumber();
    press("GrownUpGate/Panel/Hold");
    run(2.1f);
    release();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:Parinti"));
    // Loading takes several frames; the loop allows 300 of them, five seconds, and stops early
    // once the page is active.
    for (int i = 0; i < 300 && engine.activeSceneName() != "Parinti"; ++i) frame();
    EXPECT_EQ(engine.activeSceneName(), "Parinti");
}

// The measure of the gate: a monkey's random taps, with the mouse or a finger, on the menu's
// buttons, its UI controls (the gate's keys among them once it is open) and screen points.
// Whenever a tap leaves the menu (a chapter, a video, the table of contents's close...), the
// menu comes back, and only actions made on the menu count.
// A suite of its own: the longest run of the program, under the sanitizers most of all.
class GrownUpGateMonkeyTest : public GrownUpGateTest {};

TEST_F(GrownUpGateMonkeyTest, TenThousandMonkeyActionsOverTheMenuNeverPassTheGate) {
    // The monkey feeds the same event pump as the taps of the other tests, so its actions take the
    // same path to the menu.
    eng::Monkey& monkey = engine.addSystem(std::make_unique<eng::Monkey>(pump, 1000000, 11));
    const int before = monkey.actionsLeft();
    int onMenu = 0, opened = 0, typed = 0, left = 0;
    bool typedThisOpening = false;
    auto& navigator = Navigation::Navigator::getInstance();
    while (onMenu < 10000) {
        const int leftBefore = monkey.actionsLeft();
        // Sampled before the frame, because the action in that frame may itself leave the menu. It
        // still counts, as it was made there.
        const bool menuUp = engine.activeSceneName() == "Interface" && !navigator.isLoading();
        frame(0.1f);
        if (menuUp && monkey.actionsLeft() < leftBefore) ++onMenu;
        // The gate may have gone with its scene, so the reference is tested first. Frames in a row
        // with the number typed count once, since only the change from untyped to typed adds to
        // the total.
        if (gate && gate->object().activeSelf()) {
            if (gate->numberTyped() && !typedThisOpening) ++typed;
            typedThisOpening = gate->numberTyped();
        }
        // Waits until the other scene has finished loading before going back, so that openMenu
        // does not cut into a load that is under way.
        if (!navigator.isLoading() && engine.activeSceneName() != "Interface") {
            ++left;
            openMenu();
        }
        // Checked after each frame, and both ways through the gate are covered: the settings
        // dialog here and the parents' page in the next line.
        ASSERT_FALSE(menu && settingsShown()) << "after " << onMenu << " actions on the menu";
        ASSERT_NE(navigator.sceneToLoad(), "Parinti");
    }
    opened = log.count(eng::LogLevel::Info, "Grown-up gate opened");
    EXPECT_EQ(passes(), 0);
    // Without this the test could succeed with a gate that was hardly ever opened, and zero passes
    // would mean nothing.
    EXPECT_GT(opened, 20) << "the monkey found the gate";
    std::printf(
        "monkey: %d actions on the menu (%d in all), gate opened %d times, number typed "
        "right %d times, passed 0 times; the menu was left %d times\n",
        onMenu, before - monkey.actionsLeft(), opened, typed, left);
}

}  // namespace
