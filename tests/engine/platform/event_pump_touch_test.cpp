// Fingers read from SDL's real queue by the event pump: their numbers, their cancels, the
// pointer events of the touch that holds the pointer, and SDL's imitations dropped.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/event_pump.h"
#include "tests/engine/platform/sdl_events.h"

namespace {

using namespace tavro_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string describe(const eng::InputEvent& e) {
    static const char* const touchActions[] = {"", "down", "move", "up", "cancel"};
    static const char* const pointerTypes[] = {"down", "move", "up"};
    const std::string at = std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.position.y));
    if (e.isTouch())
        return "finger " + std::to_string(e.finger) + " " +
               touchActions[static_cast<int>(e.touch)] + " " + at;
    std::string s = "pointer " + std::string(pointerTypes[static_cast<int>(e.type)]);
    if (e.button != 1) s += " button " + std::to_string(e.button);
    s += " " + at;
    if (e.finger != eng::mouseFinger) s += " of finger " + std::to_string(e.finger);
    return s;
}

class PumpTouch : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::EventPump& pump = engine.addSystem(eng::EventPump::readingSdlQueue());
    std::vector<std::string> touches, pointer;

    void SetUp() override {
        pump.touched.add([this](const eng::InputEvent& e) { touches.push_back(describe(e)); });
        pump.received.add([this](const eng::InputEvent& e) { pointer.push_back(describe(e)); });
    }
    void frame() { engine.step(0.02f); }
    void clear() {
        touches.clear();
        pointer.clear();
    }
};

// SDL's own finger ids are large and device-wide; the book counts fingers from 0, a number
// free again once its finger is lifted. The pointer follows the finger that took it, and a
// finger that goes down while the pointer is free takes it, though another is still down.
TEST_F(PumpTouch, FingersAreNumberedFromZeroAndTheFirstDownDrivesThePointer) {
    fingerDown(9001, {320, 540});
    fingerDown(9002, {960, 180});
    frame();
    EXPECT_THAT(touches, ElementsAre("finger 0 down 320,540", "finger 1 down 960,180"));
    EXPECT_THAT(pointer, ElementsAre("pointer down 320,540 of finger 0"));

    clear();
    fingerMove(9002, {640, 180});
    fingerMove(9001, {320, 360});
    fingerUp(9001, {320, 360});
    fingerDown(9003, {160, 90});
    frame();
    EXPECT_THAT(touches, ElementsAre("finger 1 move 640,180", "finger 0 move 320,360",
                                     "finger 0 up 320,360", "finger 0 down 160,90"));
    EXPECT_THAT(pointer,
                ElementsAre("pointer move 320,360 of finger 0", "pointer up 320,360 of finger 0",
                            "pointer down 160,90 of finger 0"));
    EXPECT_EQ(pump.pointerPosition(), (eng::Vec2{160, 90}));

    clear();
    fingerUp(9002, {640, 180});
    fingerUp(9003, {160, 90});
    frame();
    EXPECT_THAT(touches, ElementsAre("finger 1 up 640,180", "finger 0 up 160,90"));
    EXPECT_THAT(pointer, ElementsAre("pointer up 160,90 of finger 0"));
}

// SDL queues its mouse events made from a finger just before the finger's own.
TEST_F(PumpTouch, SdlsMouseFromTouchAndTouchFromMouseAreDropped) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, {320, 540}, SDL_TOUCH_MOUSEID);
    fingerDown(5, {320, 540});
    pushMouseMotion({330, 540}, SDL_TOUCH_MOUSEID);
    fingerMove(5, {330, 540});
    pushMouseButton(SDL_MOUSEBUTTONUP, {330, 540}, SDL_TOUCH_MOUSEID);
    fingerUp(5, {330, 540});
    frame();
    EXPECT_THAT(pointer,
                ElementsAre("pointer down 320,540 of finger 0", "pointer move 330,540 of finger 0",
                            "pointer up 330,540 of finger 0"));

    clear();
    pushMouseButton(SDL_MOUSEBUTTONDOWN, {640, 360});
    pushFinger(SDL_FINGERDOWN, 0, {640, 360}, SDL_MOUSE_TOUCHID);
    pushFinger(SDL_FINGERUP, 0, {640, 360}, SDL_MOUSE_TOUCHID);
    pushMouseButton(SDL_MOUSEBUTTONUP, {640, 360});
    frame();
    EXPECT_THAT(touches, IsEmpty());
    EXPECT_THAT(pointer, ElementsAre("pointer down 640,360", "pointer up 640,360"));
}

struct CancelCase {
    const char* what;
    SDL_Event event;
};

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event appEvent(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// A cancel lets the pointer go off the screen, so no control takes it for a click; what
// SDL says later of the cancelled fingers is no longer heard.
TEST_F(PumpTouch, LosingTheWindowCancelsEveryFingerAndFreesThePointer) {
    const CancelCase cases[] = {
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN)},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED)},
        {"to the background", appEvent(SDL_APP_WILLENTERBACKGROUND)},
    };
    for (const CancelCase& c : cases) {
        fingerDown(11, {320, 540});
        fingerDown(12, {960, 180});
        frame();
        fingerMove(11, {640, 540});
        frame();
        clear();
        SDL_Event e = c.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        fingerMove(11, {320, 180});
        fingerUp(12, {960, 180});
        frame();
        EXPECT_THAT(touches, ElementsAre("finger 0 cancel 640,540", "finger 1 cancel 960,180"))
            << c.what;
        EXPECT_THAT(pointer, ElementsAre("pointer up -10000,-10000 of finger 0")) << c.what;
        EXPECT_EQ(pump.pointerPosition(), eng::EventPump::offScreen) << c.what;

        clear();
        fingerUp(11, {320, 180});
        frame();
        EXPECT_THAT(touches, IsEmpty()) << c.what;
    }
}

// One pointer, one owner: a mouse holding its primary button keeps fingers off the pointer,
// and a finger holding it keeps the mouse's moves and presses out; a mouse button held from
// before is still let go, where the pointer is.
TEST_F(PumpTouch, TheMouseAndATouchNeverHoldThePointerAtOnce) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, {100, 100});
    fingerDown(1, {320, 540});
    fingerUp(1, {320, 540});
    pushMouseButton(SDL_MOUSEBUTTONUP, {100, 100});
    frame();
    EXPECT_THAT(touches, ElementsAre("finger 0 down 320,540", "finger 0 up 320,540"));
    EXPECT_THAT(pointer, ElementsAre("pointer down 100,100", "pointer up 100,100"));

    clear();
    pushMouseButton(SDL_MOUSEBUTTONDOWN, {100, 100}, 0, SDL_BUTTON_RIGHT);
    fingerDown(2, {320, 540});
    pushMouseButton(SDL_MOUSEBUTTONDOWN, {200, 200});
    pushMouseMotion({200, 300});
    pushMouseButton(SDL_MOUSEBUTTONUP, {200, 200});
    pushMouseButton(SDL_MOUSEBUTTONUP, {100, 100}, 0, SDL_BUTTON_RIGHT);
    frame();
    EXPECT_THAT(pointer,
                ElementsAre("pointer down button 3 100,100", "pointer down 320,540 of finger 0",
                            "pointer up button 3 320,540"));

    clear();
    fingerUp(2, {320, 540});
    pushMouseButton(SDL_MOUSEBUTTONDOWN, {200, 200});
    frame();
    EXPECT_THAT(pointer, ElementsAre("pointer up 320,540 of finger 0", "pointer down 200,200"));
}

}  // namespace
