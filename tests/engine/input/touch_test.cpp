// Touches through SDL's real queue, the event pump and the input state: their phases from
// frame to frame, their ids, the pointer the first of them drives, and taps on UI controls.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/event_pump.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/platform/sdl_events.h"

namespace {

using namespace tavro_test;
using eng::TouchPhase;

class TouchInput : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::EventPump& pump = engine.addSystem(eng::EventPump::readingSdlQueue());
    eng::Input& input = eng::Input::of(engine);
    void frame() { engine.step(0.02f); }
};

TEST_F(TouchInput, ATouchBeginsStandsStillMovesEndsAndIsGone) {
    fingerDown(40, {320, 540});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, (eng::Vec2{320, 540}));
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    fingerMove(40, {640, 360});
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).position, (eng::Vec2{640, 360}));
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    fingerUp(40, {640, 180});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(0).position, (eng::Vec2{640, 180}));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// A cancelled touch releases the pointer button as a lift would, but off the screen.
TEST_F(TouchInput, ATouchCancelledWhenTheWindowLosesFocusIsCancelledThenGone) {
    fingerDown(40, {320, 540});
    frame();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.touch(0).position, (eng::Vec2{320, 540}));
    EXPECT_TRUE(input.buttonUp(0));
    EXPECT_FALSE(input.button(0));
    EXPECT_EQ(input.pointerPosition(), eng::EventPump::offScreen);
    fingerUp(40, {320, 540});
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.buttonUp(0)) << "the lift after the cancel is not heard";
}

// Two fingers: each keeps its id, the oldest is listed first, and only the first drives
// the primary button and the pointer.
TEST_F(TouchInput, TwoFingersKeepTheirIdsAndOnlyTheFirstDrivesThePointer) {
    fingerDown(71, {320, 540});
    frame();
    EXPECT_TRUE(input.buttonDown(0));
    EXPECT_EQ(input.pointerPosition(), (eng::Vec2{320, 540}));
    fingerDown(72, {960, 180});
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(input.buttonDown(0)) << "the second finger is no second press";
    EXPECT_TRUE(input.button(0));

    fingerMove(72, {640, 180});
    frame();
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.pointerPosition(), (eng::Vec2{320, 540}));

    fingerMove(71, {480, 540});
    fingerUp(72, {640, 180});
    frame();
    EXPECT_EQ(input.pointerPosition(), (eng::Vec2{480, 540}));
    EXPECT_FALSE(input.buttonUp(0)) << "the second finger lifted";
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Ended);

    fingerUp(71, {480, 540});
    frame();
    EXPECT_TRUE(input.buttonUp(0));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// The mouse's touch has an id of its own, so a finger beside a held mouse button keeps 0.
TEST_F(TouchInput, TheMousesTouchAndAFingerAreTwoTouches) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, {100, 100});
    fingerDown(3, {320, 540});
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, eng::mouseFinger);
    EXPECT_EQ(input.touch(1).fingerId, 0);
    EXPECT_EQ(input.pointerPosition(), (eng::Vec2{100, 100}));
    pushMouseButton(SDL_MOUSEBUTTONUP, {100, 100});
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Stationary);
}

// The UI over the same pump: a 640 x 360 surface, a canvas of the same size (one canvas
// unit a pixel) and a button.
class TouchUi : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 3}};
    eng::EventPump& pump = engine.addSystem(eng::EventPump::readingSdlQueue());
    eng::Input& input = eng::Input::of(engine);
    eng::RenderSystem& render = engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(640, 360)));
    eng::ui::UiSystem& ui = engine.addSystem(std::make_unique<eng::ui::UiSystem>(engine));
    int clicks = 0;

    void SetUp() override {
        eng::Object& canvas = engine.createObject("Canvas");
        canvas.addComponent<eng::ui::RectTransform>();
        canvas.addComponent<eng::ui::Canvas>().setReferenceResolution({640, 360});
        eng::Object& o = engine.createObject("Button", &canvas);
        auto& rt = o.addComponent<eng::ui::RectTransform>();
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({0, 0});
        rt.setAnchoredPosition({160, 90});
        rt.setSizeDelta({100, 60});
        o.addComponent<eng::ui::Image>();
        o.addComponent<eng::ui::Button>().onClick.add([this] { ++clicks; });
        frame();
    }
    void frame() { engine.step(0.02f); }
};

// SDL queues mouse events of its own just before each of the finger's: the button still
// hears one press.
TEST_F(TouchUi, AFingerPressedMovedAndLiftedOnAButtonClicksItOnce) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, {150, 90}, SDL_TOUCH_MOUSEID);
    fingerDown(1, {150, 90});
    frame();
    ASSERT_EQ(input.touchCount(), 1) << "one finger, one touch";
    EXPECT_EQ(input.touch(0).fingerId, 0);
    pushMouseMotion({170, 100}, SDL_TOUCH_MOUSEID);
    fingerMove(1, {170, 100});
    frame();
    EXPECT_EQ(clicks, 0);
    pushMouseButton(SDL_MOUSEBUTTONUP, {170, 100}, SDL_TOUCH_MOUSEID);
    fingerUp(1, {170, 100});
    frame();
    EXPECT_EQ(clicks, 1);
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchUi, ASecondFingerOrACancelledOneDoesNotClick) {
    fingerDown(1, {400, 300});
    frame();
    fingerDown(2, {160, 90});
    frame();
    fingerUp(2, {160, 90});
    frame();
    EXPECT_EQ(clicks, 0) << "the second finger does not drive the pointer";
    fingerUp(1, {400, 300});
    frame();

    fingerDown(3, {160, 90});
    frame();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    fingerUp(3, {160, 90});
    frame();
    EXPECT_EQ(clicks, 0) << "a cancelled touch is no tap";
}

}  // namespace
