// The grown-up gate of the book's own menu scene, played through the real pointer path: a
// grown-up who types the result of the written sum and holds the green button reaches the
// settings and the parents' page; a wrong digit, the close button and the third early
// release of the green button shut it; the setting behind it turns it off; random presses
// and holds on its buttons pass it at most once in 10,000 openings; and 10,000 random monkey
// actions over the menu never pass.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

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
#include "tests/support/quiet_content.h"

namespace {

using namespace TavroUtils::Interface;
using TavroUtils::Data::SettingsFactory;
using UI::GrownUpGate;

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
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) frame();
    }
    eng::Vec2 screenOf(const std::string& path) {
        eng::Object* o = engine.findObject(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        if (auto* rect = o->getComponent<eng::ui::RectTransform>())
            return rect->screenRect().center();
        return eng::Camera::main()->worldToScreenPoint(o->transform().position()).xy();
    }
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
    void tap(const std::string& path) {
        press(path);
        release();
        frame();
    }
    void typeDigit(int digit) { tap("GrownUpGate/Panel/Keys/Key" + std::to_string(digit)); }
    // The result's digits, in order.
    std::vector<int> digits() const {
        std::vector<int> out;
        for (char c : std::to_string(gate->number())) out.push_back(c - '0');
        return out;
    }
    void typeNumber() {
        for (int digit : digits()) typeDigit(digit);
    }
    // A digit other than the result's digit at `position`.
    int wrongDigit(std::size_t position) const { return digits()[position] % 9 + 1; }
    void shortHold(float seconds = 1.2f) {
        press("GrownUpGate/Panel/Hold");
        run(seconds);
        release();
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
    int passes() const { return log.count(eng::LogLevel::Info, "Grown-up gate passed"); }
    int shutAfterShortHolds() const {
        return log.count(eng::LogLevel::Info, "Grown-up gate shut after 3 short holds");
    }

    std::filesystem::path data_;
    eng::Engine engine{eng::EngineOptions{tavro_test::bookContent(), 3}};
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
    EXPECT_EQ(gate->numberText->text(), gate->question());
    EXPECT_EQ(entry(), "_ _ _");
    const std::vector<int> d = digits();
    typeDigit(d[0]);
    EXPECT_EQ(entry(), std::to_string(d[0]) + " _ _");
    typeDigit(d[1]);
    typeDigit(d[2]);
    EXPECT_EQ(entry(),
              std::to_string(d[0]) + " " + std::to_string(d[1]) + " " + std::to_string(d[2]));
    // Two short holds leave the grown-up a third try.
    shortHold();
    shortHold(0.3f);
    EXPECT_TRUE(gateShown());
    EXPECT_EQ(gate->wrongTries(), 2);
    press("GrownUpGate/Panel/Hold");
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

TEST_F(GrownUpGateTest, AWrongDigitTheCloseButtonOrThreeEarlyReleasesShutTheGate) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool gateStays;
    };
    const Case cases[] = {
        {"a wrong first digit", [&] { typeDigit(wrongDigit(0)); }, false},
        {"a wrong last digit",
         [&] {
             typeDigit(digits()[0]);
             typeDigit(digits()[1]);
             typeDigit(wrongDigit(2));
         },
         false},
        {"a fourth digit",
         [&] {
             typeNumber();
             typeDigit(1);
         },
         false},
        {"the close button", [&] { tap("GrownUpGate/Panel/Close"); }, false},
        {"holding before the number is typed",
         [&] {
             press("GrownUpGate/Panel/Hold");
             run(3);
             release();
         },
         true},
        {"letting go after a second, twice",
         [&] {
             typeNumber();
             for (int i = 0; i < 2; ++i) {
                 shortHold();
                 EXPECT_FLOAT_EQ(gate->holdFill->anchorMax().x, 0) << "the bar empties";
             }
         },
         true},
        {"letting go after a second, three times",
         [&] {
             typeNumber();
             for (int i = 0; i < 3; ++i) shortHold();
         },
         false},
        {"taps on the hold button",
         [&] {
             typeNumber();
             const int shutBefore = shutAfterShortHolds();
             int taps = 0;
             for (; taps < 30 && gateShown(); ++taps) tap("GrownUpGate/Panel/Hold");
             EXPECT_EQ(taps, 3);
             EXPECT_EQ(shutAfterShortHolds(), shutBefore + 1);
         },
         false},
        {"holds of nearly two seconds, three times",
         [&] {
             typeNumber();
             for (int i = 0; i < 3; ++i) shortHold(1.9f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tap("setari");
        ASSERT_TRUE(gateShown());
        c.act();
        EXPECT_EQ(gateShown(), c.gateStays);
        EXPECT_FALSE(settingsShown());
        if (gateShown()) tap("GrownUpGate/Panel/Close");
        EXPECT_FALSE(gateShown());
        // Shut, it lets the menu hear the pointer again.
        EXPECT_FALSE(input.blocked());
    }
    EXPECT_EQ(passes(), 0);
}

TEST_F(GrownUpGateTest, ItAsksASumOfTwoNumbersInWordsWhoseResultHasThreeDigitsOnTheKeypad) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        gate->Activate();
        const int n = gate->number();
        ASSERT_GE(n, 111);
        ASSERT_LE(n, 198);
        ASSERT_EQ(std::to_string(n).find('0'), std::string::npos) << n << ": no key 0";
        // The question is the words of two numbers from 21 to 99 that add up to it.
        const std::string& q = gate->question();
        const auto plus = q.find(" plus ");
        ASSERT_NE(plus, std::string::npos) << q;
        int first = 0;
        for (int a = 21; a <= 99 && !first; ++a)
            if (q.substr(0, plus) == GrownUpGate::inWords(a)) first = a;
        ASSERT_NE(first, 0) << q;
        ASSERT_GE(n - first, 21) << q;
        ASSERT_LE(n - first, 99) << q;
        ASSERT_EQ(q.substr(plus + 6), GrownUpGate::inWords(n - first)) << q;
        seen.insert(n);
        gate->closeMe();
    }
    EXPECT_GT(seen.size(), 50u) << "the sum changes from one opening to the next";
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

// The gate against the monkey: its random taps and holds (eng::Monkey), with the mouse or a
// finger, on the menu's buttons, its UI controls (the gate's keys among them once it is open)
// and screen points.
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

// The measure of the gate: a random player presses only the gate's own buttons (its nine
// keys, the green button and the close button), one at random each time, and holds every
// press for a random 0.1 s to 3 s, until the gate passes or shuts; 10,000 openings.
// By the odds (a right digit three times, 1 in 10 each among the presses that count, then
// a hold of 2 s on the green button, 1 in 30 a press, before a fourth digit, the close
// button or the third short hold) it passes once in about 29,000 openings. Measured with
// this seed: 0 passes in 10,000 openings (the result typed right 9 times); with seeds 11
// and 13, 1 and 0; over 100,000 openings (seed 11), 6. A gate of two digits, with no limit
// on short holds, passed 3 times in these 10,000 openings.
TEST_F(GrownUpGateMonkeyTest,
       RandomPressesAndHoldsOnItsButtonsPassAtMostOnceInTenThousandOpenings) {
    constexpr int OPENINGS = 10000;
    constexpr float STEP = 0.05f;
    std::vector<eng::ui::Button*> buttons;
    for (const auto& key : gate->digitButtons) buttons.push_back(key.get());
    buttons.push_back(gate->holdButton.get());
    buttons.push_back(gate->closeButton.get());
    ASSERT_EQ(buttons.size(), 11u);
    std::mt19937_64 random(12);
    std::uniform_int_distribution<std::size_t> anyButton(0, buttons.size() - 1);
    std::uniform_real_distribution<float> holdSeconds(0.1f, 3.0f);
    int passed = 0, presses = 0, typedRight = 0;
    for (int opening = 0; opening < OPENINGS; ++opening) {
        GrownUpGate::pass(gate.get(), [&] { ++passed; });
        ASSERT_TRUE(gateShown());
        bool typed = false;
        while (gateShown()) {
            eng::ui::Button* button = buttons[anyButton(random)];
            const eng::Vec2 at =
                button->object().getComponent<eng::ui::RectTransform>()->screenRect().center();
            pump.inject(eng::InputEvent::pointerMove(at));
            pump.inject(eng::InputEvent::pointerDown(at));
            const float held = holdSeconds(random);
            for (float t = 0; t < held && gateShown(); t += STEP) frame(STEP);
            pump.inject(eng::InputEvent::pointerUp(at));
            frame(STEP);
            ++presses;
            if (gate->numberTyped()) typed = true;
        }
        typedRight += typed;
    }
    EXPECT_LE(passed, 1) << "in " << OPENINGS << " openings";
    EXPECT_GT(typedRight, 0) << "random play typed the result right now and then";
    std::printf(
        "random play on the gate: %d openings, %d presses, result typed right %d times, "
        "shut after three short holds %d times, passed %d times\n",
        OPENINGS, presses, typedRight, shutAfterShortHolds(), passed);
}

}  // namespace
