// The one pointer path: UI over world, the world's topmost listener, blocks held and let
// go, and handlers that throw.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/pointer_listener.h"
#include "engine/platform/event_pump.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Each handler appends one word to a log the component does not own, so a test can check the order
// of calls by comparing one list. The pointer is used unchecked: it must be set before any pointer
// event can reach the object, which bat() does when it builds one.
struct Bat : eng::Component, eng::PointerListener2D {
    std::vector<std::string>* log = nullptr;
    bool throws = false;
    void onPointerPress(const eng::PointerEvent2D&) override {
        log->push_back("press");
        // The word is written before the throw, so a press that fails still shows in the log.
        if (throws) throw std::runtime_error("bat broke");
    }
    void onPointerDrag(const eng::PointerEvent2D& e) override {
        // The cast drops the fraction, so a drag to screen(3, 0) reads "drag 3".
        log->push_back("drag " + std::to_string(static_cast<int>(e.worldPosition.x)));
    }
    void onPointerRelease(const eng::PointerEvent2D&) override { log->push_back("release"); }
    void onPointerEnter(const eng::PointerEvent2D&) override { log->push_back("enter"); }
    void onPointerExit(const eng::PointerEvent2D&) override { log->push_back("exit"); }
};

// A 1280 x 720 screen through a camera of size 5 at the origin: 72 pixels per world unit;
// the canvas's units are the screen's pixels.
class PointerRouterTest : public ::testing::Test {
protected:
    // The engine is declared first because the members below are initialised from it, in order.
    eng::Engine engine;
    eng::EventPump& pump = engine.addSystem(std::make_unique<eng::EventPump>());
    eng::RenderSystem& render = engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(1280, 720)));
    eng::ui::UiSystem& ui = engine.addSystem(std::make_unique<eng::ui::UiSystem>(engine));
    eng::Input& input = eng::Input::of(engine);
    std::vector<std::string> log;

    void SetUp() override { engine.createObject("Main Camera").addComponent<eng::Camera>(); }

    // Turns world units into pixels from the screen's centre: (3, 0) gives 640 + 216 = 856 across
    // and 360 up or down.
    static eng::Vec2 screen(float x, float y) { return {640 + x * 72, 360 + y * 72}; }

    // The collider is 2 x 2 world units, 144 pixels a side, at the object's position. The log can
    // be pointed elsewhere afterwards, to tell two listeners apart.
    Bat& bat(const std::string& name, eng::Object* parent = nullptr) {
        eng::Object& o = engine.createObject(name, parent);
        o.addComponent<eng::BoxCollider2D>().setSize({2, 2});
        Bat& b = o.addComponent<Bat>();
        b.log = &log;
        return b;
    }
    // A button of 200 x 200 screen pixels centred on the world point (x, y), on a canvas.
    eng::ui::Button& button(float x, float y) {
        eng::Object& canvas = engine.createObject("Dialog");
        canvas.addComponent<eng::ui::RectTransform>();
        canvas.addComponent<eng::ui::Canvas>();
        eng::Object& o = engine.createObject("Ok", &canvas);
        auto& rt = o.addComponent<eng::ui::RectTransform>();
        // With both anchors at the canvas's zero corner, the anchored position is a plain screen
        // position, so screen() can be used as it is. At the same point the button reaches 100
        // pixels each way and a bat only 72, so it covers the bat wholly.
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({0, 0});
        rt.setAnchoredPosition(screen(x, y));
        rt.setSizeDelta({200, 200});
        o.addComponent<eng::ui::Image>();
        auto& b = o.addComponent<eng::ui::Button>();
        // Clicks go to the same log as the world's calls, so one list shows which side took a tap.
        b.onClick.add([this] { log.push_back("button"); });
        return b;
    }
    // Press and release arrive in a single frame with no move before them, so a listener's "enter"
    // has to come from the press's own position.
    void tap(float x, float y) {
        pump.inject(eng::InputEvent::pointerDown(screen(x, y)));
        pump.inject(eng::InputEvent::pointerUp(screen(x, y)));
        engine.step(0.02f);
    }
};

TEST_F(PointerRouterTest, PressDragReleaseEnterAndExitReachTheCollidersComponents) {
    bat("Bat");
    // Starts at x = 4, clear of the bat's edge at 1, so that "enter" comes from the move and not
    // from the press.
    pump.inject(eng::InputEvent::pointerMove(screen(4, 0)));
    engine.step(0.02f);
    pump.inject(eng::InputEvent::pointerMove(screen(0, 0)));
    engine.step(0.02f);
    pump.inject(eng::InputEvent::pointerDown(screen(0, 0)));
    engine.step(0.02f);
    pump.inject(eng::InputEvent::pointerMove(screen(3, 0)));  // dragged off the bat, still held
    engine.step(0.02f);
    pump.inject(eng::InputEvent::pointerUp(screen(3, 0)));
    engine.step(0.02f);
    EXPECT_THAT(log, ElementsAre("enter", "press", "exit", "drag 3", "release"));
}

TEST_F(PointerRouterTest, AUiControlOverAWorldColliderTakesTheTapAlone) {
    bat("Piece");
    eng::ui::Button& ok = button(0, 0);
    engine.step(0.02f);
    tap(0, 0);
    EXPECT_THAT(log, ElementsAre("button"));

    // A click that closes its dialog does not fall through to what the dialog covered.
    log.clear();
    // The dialog is switched off from inside its own click, while the tap is still being handled.
    ok.onClick.add([&] { ok.object().parent()->setActive(false); });
    tap(0, 0);
    EXPECT_THAT(log, ElementsAre("button"));
    tap(0, 0);
    EXPECT_THAT(log, ElementsAre("button", "enter", "press", "release"))
        << "with the dialog gone the piece is reached";
}

TEST_F(PointerRouterTest, ABlockKeepsTheWorldDeafUntilItsHolderLetsGo) {
    bat("Piece");
    engine.step(0.02f);
    {
        eng::InputBlock shown = input.block("message box");
        // Held by pointer so that it can end by destruction in mid-test, while the other block
        // ends by release().
        auto paused = std::make_unique<eng::InputBlock>(input.block("game pause"));
        EXPECT_TRUE(input.blocked());
        EXPECT_THAT(input.blockReasons(), ElementsAre("message box", "game pause"));
        tap(0, 0);
        EXPECT_TRUE(log.empty());
        paused.reset();  // dropped with its holder
        EXPECT_THAT(input.blockReasons(), ElementsAre("message box"));
        tap(0, 0);
        EXPECT_TRUE(log.empty());
        shown.release();
        shown.release();  // twice is once
        EXPECT_FALSE(input.blocked());
    }
    // "enter" is heard only now: the taps made under the blocks did not count as the pointer
    // reaching the piece.
    tap(0, 0);
    EXPECT_THAT(log, ElementsAre("enter", "press", "release"));

    // A press that was told before the block closes with its release.
    log.clear();
    pump.inject(eng::InputEvent::pointerDown(screen(0, 0)));
    engine.step(0.02f);
    // Taken while the press is held: the listener loses the hover but still gets its release, so
    // no press is left open.
    eng::InputBlock late = input.block("loading screen");
    pump.inject(eng::InputEvent::pointerUp(screen(0, 0)));
    engine.step(0.02f);
    EXPECT_THAT(log, ElementsAre("press", "exit", "release"));
}

TEST_F(PointerRouterTest, ABlockThatSparesAnObjectLetsItAndWhatLiesUnderItHearTheTap) {
    eng::Object& frame = engine.createObject("Frame");
    std::vector<std::string> frameLog;
    Bat& close = bat("Close", &frame);
    close.log = &frameLog;
    // The piece now spans x from 3 to 5, clear of Close, which spans -1 to 1.
    bat("Piece").object().transform().setPosition({4, 0, 0});
    engine.step(0.02f);
    eng::InputBlock paused = input.blockAllBut("game waits", frame);
    EXPECT_TRUE(input.blocked());
    EXPECT_TRUE(input.blocks(engine.createObject("Other")));
    EXPECT_FALSE(input.blocks(close.object()));
    tap(4, 0);
    EXPECT_TRUE(log.empty()) << "the piece waits";
    tap(0, 0);
    EXPECT_THAT(frameLog, ElementsAre("enter", "press", "release"));

    // A held piece drawn over the spared one keeps the tap from both.
    frameLog.clear();
    Bat& cover = bat("Cover");
    engine.step(0.02f);
    tap(0, 0);
    // The pointer was on Close since the last tap, so being covered costs it one "exit" and brings
    // no press.
    EXPECT_THAT(frameLog, ElementsAre("exit"));
    EXPECT_TRUE(log.empty());

    // A whole-world block over it holds the spared object too, and so does the block once
    // what it spared is gone.
    frameLog.clear();
    eng::destroy(cover.object());
    // frameLog was cleared before this step and is checked after the next tap, so uncovering Close
    // must not bring an "enter" by itself.
    engine.step(0.02f);
    {
        eng::InputBlock dialog = input.block("message box");
        tap(0, 0);
        EXPECT_TRUE(frameLog.empty());
    }
    eng::destroy(frame);
    engine.step(0.02f);
    EXPECT_TRUE(input.blocks(engine.createObject("Later")));
    paused.release();
    EXPECT_FALSE(input.blocked());
}

TEST(InputBlockTest, ABlockOutlivingItsInputIsReleasedQuietly) {
    // Declared outside the scope so that it outlives the engine and the input that gave it.
    eng::InputBlock block;
    {
        eng::Engine engine;
        block = eng::Input::of(engine).block("loading screen");
        EXPECT_TRUE(block.held());
    }
    EXPECT_FALSE(block.held());
    block.release();
}

TEST_F(PointerRouterTest, AListenerThatThrowsIsLoggedUnderItsPathAndTheNextTapWorks) {
    eng::Object& board = engine.createObject("Board");
    Bat& piece = bat("Piece", &board);
    piece.throws = true;
    engine.step(0.02f);
    // Capture starts after the first step, so the single error expected belongs to the tap.
    eng::LogCapture capture;
    tap(0, 0);
    const auto errors = capture.texts(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("on 'Board/Piece' failed: bat broke"));
    piece.throws = false;
    tap(0, 0);
    // The failed press still gets its release, and the second tap has no "enter" because the
    // pointer never left.
    EXPECT_THAT(log, ElementsAre("enter", "press", "release", "press", "release"));
}

}  // namespace
