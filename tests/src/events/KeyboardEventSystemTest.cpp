/*
 * Feeds key events to an engine and checks the UP, DOWN and PRESSED events that
 * KeyboardEventSystem sends, along with its isPressed answers and its warnings. press() and
 * release() only queue input; nothing reaches a listener until frame() steps the engine. The
 * listener added by system() turns each event into a text such as "DOWN A" in a shared list, which
 * tests clear to look at one stretch of frames at a time. A key has to be monitored before another
 * key can be mapped onto it, so the order of addKey and addMap decides what a test sees.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/event_pump.h"
#include "src/events/KeyboardEventSystem.h"

using eng::KeyCode;
using TavroUtils::Events::KeyboardEventSystem;
using TavroUtils::Events::KeyboardEventType;
using ::testing::ElementsAre;

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the engine has to stay above input and
    // pump, which are taken from it.
    eng::Engine engine;
    eng::Input& input = eng::Input::of(engine);
    eng::EventPump& pump = *engine.system<eng::EventPump>();
    eng::LogCapture log;
    std::vector<std::string> events;

    // Each call adds one more recording listener, so a test calls this once; a second call on the
    // same instance would enter every event twice.
    KeyboardEventSystem& system() {
        auto& s = KeyboardEventSystem::getInstance();
        s.KeyBoardEvent.add([this](KeyboardEventType t, KeyCode k) {
            // Indexed by the enum's number, so the names must stay in step with KeyboardEventType.
            static const char* names[] = {"UP", "DOWN", "PRESSED"};
            events.push_back(std::string(names[static_cast<int>(t)]) + " " + eng::keyName(k));
        });
        return s;
    }
    void frame() { engine.step(0.02f); }
    void press(KeyCode k) { pump.inject(eng::InputEvent::keyDown(static_cast<int>(k))); }
    void release(KeyCode k) { pump.inject(eng::InputEvent::keyUp(static_cast<int>(k))); }
};

TEST_F(KeyboardTest, AMappedKeyStandsInForTheMonitoredKey) {
    auto& keys = system();
    keys.addKey(KeyCode::LeftArrow);
    // The substitute comes first, the monitored key it reports as second.
    keys.addMap(KeyCode::A, KeyCode::LeftArrow);
    press(KeyCode::A);
    frame();
    // The frame of the press sends DOWN and then PRESSED. A later frame with the key still held
    // sends PRESSED alone, and the frame of the release sends UP alone.
    EXPECT_THAT(events, ElementsAre("DOWN LeftArrow", "PRESSED LeftArrow"));
    EXPECT_TRUE(keys.isPressed(KeyCode::A));
    EXPECT_TRUE(keys.isPressed(KeyCode::LeftArrow));
    events.clear();
    frame();
    EXPECT_THAT(events, ElementsAre("PRESSED LeftArrow"));
    events.clear();
    release(KeyCode::A);
    frame();
    EXPECT_THAT(events, ElementsAre("UP LeftArrow"));
    EXPECT_FALSE(keys.isPressed(KeyCode::LeftArrow));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(KeyboardTest, MapsThatCannotBeMadeWarnAndChangeNothing) {
    auto& keys = system();
    keys.addKey(std::vector{KeyCode::A, KeyCode::D});
    // A is monitored in its own right, so it cannot also be a substitute. The next map fails for
    // the other reason: its target UpArrow has not been added yet.
    keys.addMap(KeyCode::A, KeyCode::LeftArrow);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning,
                             "Mapping unsuccessfull, original key is akready monitored."));
    keys.addMap(KeyCode::W, KeyCode::UpArrow);
    EXPECT_TRUE(
        log.contains(eng::LogLevel::Warning, "Mapping unsuccessfull, mapped key is not monitored"));
    // A still reports under its own name, which shows that the refused map onto LeftArrow left no
    // trace.
    press(KeyCode::A);
    frame();
    EXPECT_THAT(events, ElementsAre("DOWN A", "PRESSED A"));

    // Adding a key twice throws, unlike the two refused maps above, which only log.
    EXPECT_THROW(keys.addKey(KeyCode::A), std::invalid_argument);
    keys.addKey(KeyCode::UpArrow);
    keys.addMap(KeyCode::W, KeyCode::UpArrow);
    // A monitored key takes one substitute at a time, and W already holds the place for UpArrow.
    EXPECT_THROW(keys.addMap(KeyCode::S, KeyCode::UpArrow), std::invalid_argument);
    EXPECT_FALSE(keys.isPressed(KeyCode::S)) << "the first map stays";
    EXPECT_TRUE(log.contains(
        eng::LogLevel::Warning,
        "You are trying to check that status of:S but this key is not being monitored!"));
}

TEST_F(KeyboardTest, AKeyAndItsSubstituteHeldTogetherReportTwice) {
    auto& keys = system();
    keys.addKey(KeyCode::RightArrow);
    keys.addMap(KeyCode::D, KeyCode::RightArrow);
    // The key and its substitute are polled separately and not merged, so one frame brings two
    // DOWN and PRESSED pairs under the same name.
    press(KeyCode::RightArrow);
    press(KeyCode::D);
    frame();
    EXPECT_THAT(events, ElementsAre("DOWN RightArrow", "PRESSED RightArrow", "DOWN RightArrow",
                                    "PRESSED RightArrow"));
}

TEST_F(KeyboardTest, ResetGivesAFreshSystemAndTheSceneTakesItAway) {
    auto& first = system();
    first.addKey(KeyCode::Escape);
    // The scene object is gone as soon as this returns, without a frame in between, so the
    // reference in first is not used after it.
    KeyboardEventSystem::reset();
    EXPECT_EQ(engine.findObject("KEYBOARD_EVENT_SYSTEM"), nullptr);
    auto& second = KeyboardEventSystem::getInstance();
    // The recording listener was added to the first instance; finding none here proves that
    // getInstance made a new one.
    EXPECT_FALSE(second.KeyBoardEvent.hasListeners());
    EXPECT_NO_THROW(second.addKey(KeyCode::Escape)) << "no keys carried over";
}

TEST_F(KeyboardTest, AllKeysCanBeMonitored) {
    auto& keys = system();
    keys.addAllKeys();
    press(KeyCode::Z);
    press(KeyCode::Escape);
    frame();
    // Z was injected before Escape, so this order comes from the polling and not from the input.
    EXPECT_THAT(events, ElementsAre("DOWN Escape", "PRESSED Escape", "DOWN Z", "PRESSED Z"))
        << "in the order of their key codes";
    EXPECT_FALSE(keys.isPressed(KeyCode::F5));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(KeyboardTest, ARemovedKeyIsForgottenAndCanBeAddedAgain) {
    auto& keys = system();
    keys.addKey(KeyCode::LeftArrow);
    press(KeyCode::LeftArrow);
    frame();
    keys.removeKey(KeyCode::LeftArrow);
    // Z was never added here; removing a key that is not monitored does nothing and does not
    // throw.
    keys.removeKey(KeyCode::Z);
    events.clear();
    frame();
    EXPECT_THAT(events, ElementsAre()) << "held, but no longer polled";
    EXPECT_FALSE(keys.isPressed(KeyCode::LeftArrow));
    EXPECT_TRUE(log.contains(
        eng::LogLevel::Warning,
        "You are trying to check that status of:LeftArrow but this key is not being monitored!"));

    ASSERT_NO_THROW(keys.addKey(KeyCode::LeftArrow));
    // The key has been down since before it was added again, so its DOWN moment has passed. The
    // frame sends PRESSED alone, and isPressed stays false in spite of it.
    frame();
    EXPECT_THAT(events, ElementsAre("PRESSED LeftArrow"));
    EXPECT_FALSE(keys.isPressed(KeyCode::LeftArrow)) << "not held until its next press";
}

TEST_F(KeyboardTest, AMapOntoARemovedKeyIsIdleUntilTheKeyIsAddedAgain) {
    auto& keys = system();
    keys.addKey(KeyCode::LeftArrow);
    keys.addMap(KeyCode::A, KeyCode::LeftArrow);
    // Removing the monitored key does not remove the map onto it; A merely has nothing to report
    // as for now.
    keys.removeKey(KeyCode::LeftArrow);
    press(KeyCode::A);
    frame();
    EXPECT_THAT(events, ElementsAre());
    EXPECT_FALSE(keys.isPressed(KeyCode::A));
    EXPECT_TRUE(log.contains(
        eng::LogLevel::Warning,
        "You are trying to check that status of:A but this key is not being monitored!"));
    EXPECT_FALSE(keys.isPressed(KeyCode::LeftArrow));

    // Asking about the substitute must not have brought its mapped key back.
    ASSERT_NO_THROW(keys.addKey(KeyCode::LeftArrow));
    EXPECT_THROW(keys.addMap(KeyCode::S, KeyCode::LeftArrow), std::invalid_argument)
        << "the map stayed";
    // A went down while the map was idle, so this UP has no DOWN before it. Listeners must cope
    // with an unpaired UP.
    release(KeyCode::A);
    frame();
    EXPECT_THAT(events, ElementsAre("UP LeftArrow"));
    events.clear();
    press(KeyCode::A);
    frame();
    EXPECT_THAT(events, ElementsAre("DOWN LeftArrow", "PRESSED LeftArrow"));
    EXPECT_TRUE(keys.isPressed(KeyCode::A));
}

TEST_F(KeyboardTest, ARemovedMapLeavesItsKeysFreeForAnother) {
    auto& keys = system();
    keys.addKey(KeyCode::LeftArrow);
    keys.addMap(KeyCode::A, KeyCode::LeftArrow);
    // removeMap takes the monitored key, not the substitute. RightArrow has no map, so the next
    // call changes nothing.
    keys.removeMap(KeyCode::LeftArrow);
    keys.removeMap(KeyCode::RightArrow);
    press(KeyCode::A);
    frame();
    EXPECT_THAT(events, ElementsAre());
    EXPECT_FALSE(keys.isPressed(KeyCode::A));
    EXPECT_TRUE(log.contains(
        eng::LogLevel::Warning,
        "You are trying to check that status of:A but this key is not being monitored!"));

    ASSERT_NO_THROW(keys.addMap(KeyCode::S, KeyCode::LeftArrow));
    press(KeyCode::S);
    frame();
    EXPECT_THAT(events, ElementsAre("DOWN LeftArrow", "PRESSED LeftArrow"));
    EXPECT_TRUE(keys.isPressed(KeyCode::S));
    // With its map gone, A is no longer a substitute and may be monitored itself.
    EXPECT_NO_THROW(keys.addKey(KeyCode::A));
}

TEST_F(KeyboardTest, KeysAndMapsRemovedByAListenerAreNotPolledAndTheRestStillAre) {
    auto& keys = system();
    keys.addKey(std::vector{KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow});
    keys.addMap(KeyCode::W, KeyCode::UpArrow);
    // Changes the monitored keys and maps from inside a callback, while the system is still going
    // through them for this frame.
    keys.KeyBoardEvent.add([&keys](KeyboardEventType type, KeyCode key) {
        if (type != KeyboardEventType::DOWN || key != KeyCode::LeftArrow) return;
        keys.removeKey(KeyCode::LeftArrow);
        keys.removeMap(KeyCode::UpArrow);
    });
    press(KeyCode::LeftArrow);
    press(KeyCode::RightArrow);
    press(KeyCode::W);
    frame();
    // LeftArrow is removed between its DOWN and its PRESSED, so the latter never comes. The map
    // from W goes before it is polled, so UpArrow stays silent, while RightArrow gets its full
    // pair.
    EXPECT_THAT(events, ElementsAre("DOWN LeftArrow", "DOWN RightArrow", "PRESSED RightArrow"));
    EXPECT_TRUE(keys.isPressed(KeyCode::RightArrow));
    EXPECT_FALSE(keys.isPressed(KeyCode::UpArrow));
    EXPECT_NO_THROW(keys.addKey(KeyCode::LeftArrow)) << "nothing of it is left";
}

}  // namespace
