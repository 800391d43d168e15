/*
 * Injects key and pointer events into the event pump and checks what the input state reports,
 * frame by frame. An injected event counts only once a frame has run, so tests inject, run a frame
 * and then read. Down and up answers last for one frame, while held answers last until the
 * release. Input blocks act on the same state, and one that holds the keys changes its answers at
 * once.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/event_pump.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::Input& input = eng::Input::of(engine);
    // The pointer is dereferenced while the fixture is built, so the pump must exist by then;
    // members are initialised in order, which puts Input::of before this.
    eng::EventPump& pump = *engine.system<eng::EventPump>();
    void frame() { engine.step(0.02f); }
};

TEST_F(InputTest, KeysGoDownAreHeldAndGoUpOnTheirFrames) {
    pump.inject(eng::InputEvent::keyDown(static_cast<int>(eng::KeyCode::Return)));
    frame();
    EXPECT_TRUE(input.keyDown(eng::KeyCode::Return));
    EXPECT_TRUE(input.key(eng::KeyCode::Return));
    frame();
    EXPECT_FALSE(input.keyDown(eng::KeyCode::Return));
    EXPECT_TRUE(input.key(eng::KeyCode::Return));
    pump.inject(eng::InputEvent::keyUp(static_cast<int>(eng::KeyCode::Return)));
    frame();
    EXPECT_TRUE(input.keyUp(eng::KeyCode::Return));
    EXPECT_FALSE(input.key(eng::KeyCode::Return));
    EXPECT_EQ(eng::keyName(eng::KeyCode::LeftArrow), "LeftArrow");
}

// A pointer block (a message box, a game's wait) leaves the keys alone; a block that holds
// the keys (a scene load) keeps a press from everyone, even once it has gone.
TEST_F(InputTest, OnlyABlockThatHoldsTheKeysKeepsAKeyPressFromEveryone) {
    const int escape = static_cast<int>(eng::KeyCode::Escape);
    {
        // With no second argument the block holds the pointer only, so Escape still gets through.
        eng::InputBlock box = input.block("message box");
        pump.inject(eng::InputEvent::keyDown(escape));
        frame();
        EXPECT_TRUE(input.keyDown(eng::KeyCode::Escape));
        pump.inject(eng::InputEvent::keyUp(escape));
        frame();
    }
    // Taken in the frame of a press (the load that Escape starts), it ends the press there.
    pump.inject(eng::InputEvent::keyDown(static_cast<int>(eng::KeyCode::Return)));
    frame();
    ASSERT_TRUE(input.keyDown(eng::KeyCode::Return));
    eng::InputBlock load = input.block("loading screen", eng::Input::Holding::PointerAndKeys);
    EXPECT_FALSE(input.keyDown(eng::KeyCode::Return));
    EXPECT_TRUE(input.keysBlocked());
    pump.inject(eng::InputEvent::keyDown(escape));
    frame();
    EXPECT_FALSE(input.keyDown(eng::KeyCode::Escape));
    load.release();
    // Escape has had no key up yet, so it is still physically held, but a press that began under
    // the block stays unheard after it.
    frame();
    EXPECT_FALSE(input.keyDown(eng::KeyCode::Escape));
    EXPECT_FALSE(input.key(eng::KeyCode::Escape));
    pump.inject(eng::InputEvent::keyUp(escape));
    // A release and a new press in one frame are enough to make the key count again.
    pump.inject(eng::InputEvent::keyDown(escape));
    frame();
    EXPECT_TRUE(input.keyDown(eng::KeyCode::Escape));
}

TEST_F(InputTest, TheMouseIsThePrimaryPointerAndTouchZero) {
    pump.inject(eng::InputEvent::pointerDown({10, 20}));
    frame();
    EXPECT_TRUE(input.buttonDown(0));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, eng::TouchPhase::Began);
    frame();
    EXPECT_EQ(input.touch(0).phase, eng::TouchPhase::Stationary);
    EXPECT_TRUE(input.button(0));
    pump.inject(eng::InputEvent::pointerMove({30, 20}));
    frame();
    EXPECT_EQ(input.touch(0).phase, eng::TouchPhase::Moved);
    EXPECT_EQ(input.pointerPosition(), (eng::Vec2{30, 20}));
    pump.inject(eng::InputEvent::pointerUp({30, 25}));
    // The event's button 3 is the right one, which the input state reports as button 1.
    pump.inject(eng::InputEvent::pointerDown({5, 5}, 3));
    frame();
    EXPECT_TRUE(input.buttonUp(0));
    EXPECT_TRUE(input.buttonDown(1)) << "the right button is the secondary one";
    EXPECT_EQ(input.touch(0).phase, eng::TouchPhase::Ended);
    frame();
    // An ended touch stays listed for the frame of its end and is dropped in the next.
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.buttonUp(0));
}

}  // namespace
