/*
 * Moves and taps a pointer over 2D objects and checks which of them hears it and which mouse
 * events it gets. The fixture sets up a camera, places objects with a 2x2 collider and records
 * events as object name plus event name in a shared list. Positions are given in world units,
 * turned into pixels by screenOf, queued on the pump and handled at the next engine step. Further
 * tests put a UI dialog over the scene, block the input, let a listener throw and use listeners
 * that receive a typed component instead of the object.
 */
#include <gmock/gmock.h>

#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/event_pump.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "src/events/MouseEventProccessor.h"
#include "src/events/MouseEventSystem.h"
#include "src/events/SequenceMouseEvents.h"

using namespace TavroUtils::Events;
using ::testing::ElementsAre;

namespace {

// A 1280x720 screen through a camera of size 5 at the origin: 72 pixels per world unit.
eng::Vec2 screenOf(eng::Vec2 world) {
    // The world origin is the screen's centre and y is not flipped: {0.5, 0.5} becomes {676, 396}.
    return {640 + world.x * 72, 360 + world.y * 72};
}

class PointerTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::Input& input = eng::Input::of(engine);
    eng::EventPump& pump = *engine.system<eng::EventPump>();
    eng::LogCapture log;
    std::vector<std::string> events;

    // The camera keeps its default size, which screenOf relies on. Its name matters too, as one
    // test looks it up to replace it.
    void SetUp() override { engine.createObject("Main Camera").addComponent<eng::Camera>(); }

    // A 2x2 tappable square at `at`, drawn on `layer` with `order`.
    MouseEventSystem& button(const std::string& name, eng::Vec2 at,
                             const std::string& layer = "Layer1", int order = 0) {
        eng::Object& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<eng::BoxCollider2D>().setSize({2, 2});
        auto& sprite = o.addComponent<eng::SpriteRenderer>();
        sprite.setSortingLayerName(layer);
        sprite.setSortingOrder(order);
        auto& m = o.addComponent<MouseEventSystem>();
        // Hands back the component so that a test can add listeners or change its settings; this
        // recording listener is already attached by then.
        m.MouseEvent.add([this](eng::Object& target, MouseEventType type) {
            events.push_back(target.name() + " " + std::string(eng::enumName(type)));
        });
        return m;
    }
    // Has the same collider and sprite as a button but no MouseEventSystem, so it can cover a
    // listening object without hearing anything itself.
    void decoration(const std::string& name, eng::Vec2 at, const std::string& layer) {
        eng::Object& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<eng::BoxCollider2D>().setSize({2, 2});
        o.addComponent<eng::SpriteRenderer>().setSortingLayerName(layer);
    }
    void frame(float dt = 0.02f) { engine.step(dt); }
    // Press and release are queued together and handled in a single frame.
    void tap(eng::Vec2 world) {
        pump.inject(eng::InputEvent::pointerDown(screenOf(world)));
        pump.inject(eng::InputEvent::pointerUp(screenOf(world)));
        frame();
    }
};

TEST_F(PointerTest, APressAndReleaseInOneFrameIsDownUpClick) {
    button("A", {0, 0});
    frame();
    tap({0.5f, 0.5f});
    EXPECT_THAT(events, ElementsAre("A DOWN", "A UP", "A CLICK"));
    // The square reaches from -1 to 1 on both axes, so this point misses it and the count stays at
    // the first tap's three events.
    tap({3, 3});
    EXPECT_EQ(events.size(), 3u) << "nothing under the pointer";
}

// Two overlapping objects, and the first letter of the one that should get the tap.
struct RankCase {
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    const char* winner;
};

// The layer's number decides first and the sorting order only breaks ties. Layer2 with order 0
// beats Layer1 with order 9; within Layer1, 5 beats 3. "Default" counts as -1, so it loses to
// Layer0 despite its order of 7, and "a12b5" counts as 12 against the 3 of "UI3Top".
TEST_F(PointerTest, TheTopmostListeningObjectByLayerNumberThenOrderWins) {
    const RankCase cases[] = {
        {"Layer2", 0, "Layer1", 9, "A"},
        {"Layer1", 3, "Layer1", 5, "B"},
        {"Default", 7, "Layer0", 0, "B"},
        {"UI3Top", 0, "a12b5", 0, "B"},
    };
    // Each case side by side, two units apart, so they never overlap each other.
    float x = -4;
    for (const RankCase& c : cases) {
        events.clear();
        // x takes the whole values -4, -1, 2 and 5, so the cast loses nothing and each pair gets
        // names of its own.
        const std::string n = std::to_string(static_cast<int>(x));
        button("A" + n, {x, 0}, c.layerA, c.orderA);
        button("B" + n, {x + 0.5f, 0}, c.layerB, c.orderB);
        frame();
        // A covers x-1 to x+1 and B covers x-0.5 to x+1.5, so this point lies in both. The next
        // pair starts at x+2.
        tap({x + 0.2f, 0});
        // Exactly three events also means that the losing object heard nothing. A mismatch stops
        // the test here, before events[0] is read.
        ASSERT_EQ(events.size(), 3u) << c.layerA << " / " << c.layerB;
        EXPECT_EQ(events[0], c.winner + n + " DOWN") << c.layerA << " / " << c.layerB;
        x += 3;
    }
}

TEST_F(PointerTest, AListeningObjectUnderADecorationStillGetsTheTap) {
    button("A", {0, 0}, "Layer1");
    // Layer5 would outrank Layer1, but an object that does not listen takes no part in the
    // ranking.
    decoration("Cloud", {0, 0}, "Layer5");
    frame();
    tap({0, 0});
    EXPECT_THAT(events, ElementsAre("A DOWN", "A UP", "A CLICK"));
}

TEST_F(PointerTest, AnInactiveObjectIsNotHit) {
    auto& a = button("A", {0, 0});
    frame();
    // No frame runs between this and the tap, so the change must count at once.
    a.object().setActive(false);
    tap({0, 0});
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerTest, QuickClicksFoldIntoDoubleClicks) {
    auto& a = button("A", {0, 0});
    a.hasDoubleClick = true;
    frame();
    // Clicks at 0, 0.3, 0.45, 0.6 and 1.0 s after the first one; 0.5 s exactly counts.
    const float gaps[] = {0.3f, 0.15f, 0.15f, 0.4f};
    tap({0, 0});
    // Rounded because the float division may land just below a whole number, and truncating would
    // lose a frame. A gap of 0.3 s is 28 frames of 0.01 s plus the tap's own 0.02 s.
    for (float gap : gaps) {
        // The tap's own frame is 0.02 s; the rest of the gap in 0.01 s frames.
        for (int i = 0; i < static_cast<int>(std::lround((gap - 0.02f) / 0.01f)); ++i) frame(0.01f);
        tap({0, 0});
    }
    // The search also matches DOUBLE_CLICK, so both kinds are kept and only DOWN and UP fall away.
    std::vector<std::string> clicks;
    for (const auto& e : events)
        if (e.find("CLICK") != std::string::npos) clicks.push_back(e);
    // The window runs from the last plain CLICK, not from the click just before. 0.3 and 0.45 are
    // within half a second of 0 and count as double; 0.6 is not, though it follows 0.45 closely,
    // so it is a CLICK that opens a new window, and 1.0 falls inside that one.
    EXPECT_THAT(clicks, ElementsAre("A CLICK", "A DOUBLE_CLICK", "A DOUBLE_CLICK", "A CLICK",
                                    "A DOUBLE_CLICK"));
}

TEST_F(PointerTest, HoverEventsFollowTheFingerOnlyWhenAskedFor) {
    button("A", {-2, 0});
    button("B", {2, 0});
    frame();
    pump.inject(eng::InputEvent::pointerDown(screenOf({-2, 0})));
    frame();
    // The held pointer slides from A to B; without hover capture neither object hears of it.
    pump.inject(eng::InputEvent::pointerMove(screenOf({2, 0})));
    frame();
    EXPECT_THAT(events, ElementsAre("A DOWN")) << "no hover events by default";

    events.clear();
    // The flag belongs to the shared processor, not to a single object, so it switches hover
    // events on for A and B alike.
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    frame();  // over B, held
    pump.inject(eng::InputEvent::pointerMove(screenOf({-2, 0})));
    frame();
    frame();
    pump.inject(eng::InputEvent::pointerMove(screenOf({0, 3})));
    frame();
    // Frame by frame: B PRESSED and ENTER; then A PRESSED, B EXIT, A ENTER; then A PRESSED and
    // OVER; then A EXIT over empty ground. PRESSED comes before the hover events, the old object
    // is left before the new one is entered, and OVER is sent only when the pointer was already on
    // the object.
    EXPECT_THAT(events, ElementsAre("B PRESSED", "B ENTER", "A PRESSED", "B EXIT", "A ENTER",
                                    "A PRESSED", "A OVER", "A EXIT"));
}

TEST_F(PointerTest, NothingIsHeardWhileTheInputIsBlocked) {
    button("A", {0, 0});
    frame();
    eng::InputBlock block = input.block("message box");
    // The answer follows the block immediately, with no frame needed, and turns back just as fast
    // on release().
    EXPECT_FALSE(MouseEventProccessor::Instance().captureEvents());
    tap({0, 0});
    block.release();
    EXPECT_TRUE(MouseEventProccessor::Instance().captureEvents());
    frame();
    EXPECT_TRUE(events.empty()) << "a tap under a block is dropped, not replayed";
    tap({0, 0});
    EXPECT_THAT(events, ElementsAre("A DOWN", "A UP", "A CLICK"));
}

TEST_F(PointerTest, ADialogButtonOverAGamePieceTakesTheTapAlone) {
    // The UI needs a render target, and the camera from SetUp was enabled before this render
    // system existed, so it is replaced below.
    engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(1280, 720)));
    engine.addSystem(std::make_unique<eng::ui::UiSystem>(engine));
    // Cameras join the render system there is when they are enabled.
    engine.destroyImmediate(*engine.findObject("Main Camera"));
    engine.createObject("Main Camera").addComponent<eng::Camera>();
    button("Piece", {0, 0});
    eng::Object& dialog = engine.createObject("Dialog");
    dialog.addComponent<eng::ui::RectTransform>();
    dialog.addComponent<eng::ui::Canvas>();
    eng::Object& ok = engine.createObject("Ok", &dialog);
    auto& rt = ok.addComponent<eng::ui::RectTransform>();
    // With both anchors in the same corner the position can be given in screen pixels: {640, 360},
    // the very pixel where the piece is tapped.
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({0, 0});
    rt.setAnchoredPosition(screenOf({0, 0}));
    rt.setSizeDelta({100, 100});
    ok.addComponent<eng::ui::Image>();
    // Closing the dialog from its own button is what lets the second tap through to the piece.
    ok.addComponent<eng::ui::Button>().onClick.add([&] {
        events.push_back("Ok clicked");
        dialog.setActive(false);
    });
    frame();
    tap({0, 0});
    // The piece gets neither DOWN nor UP from this tap, even though the dialog is already hidden
    // by the end of the frame.
    EXPECT_THAT(events, ElementsAre("Ok clicked"));
    tap({0, 0});
    EXPECT_THAT(events, ElementsAre("Ok clicked", "Piece DOWN", "Piece UP", "Piece CLICK"));
}

TEST_F(PointerTest, AListenerThatThrowsIsLoggedUnderItsPathAndTheNextTapWorks) {
    eng::Object& board = engine.createObject("Board");
    MouseEventSystem& key = button("Key3", {0, 0});
    // The parent is what puts "Board/" into the logged path.
    key.object().setParent(&board);
    // Runs beside the recording listener, so the list still shows each event while this one fails
    // on UP.
    key.MouseEvent.add([](eng::Object&, MouseEventType type) {
        if (type == MouseEventType::UP) throw std::runtime_error("no such digit");
    });
    frame();
    tap({0, 0});
    EXPECT_THAT(log.texts(eng::LogLevel::Error),
                ElementsAre("UP of MouseEventSystem on 'Board/Key3' failed: no such digit"));
    EXPECT_THAT(events, ElementsAre("Key3 DOWN", "Key3 UP", "Key3 CLICK"))
        << "the CLICK after the failed UP still comes";
    tap({0, 0});
    // The second tap adds its three events as well, so a listener that threw once does not shut
    // the object out.
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(PointerTest, SequenceAndNumberDisplayListenersAreHandedTheirTargets) {
    // This object has no sprite renderer and is tapped all the same; its collider is enough when
    // nothing competes with it.
    eng::Object& digit = engine.createObject("Digit");
    digit.addComponent<eng::BoxCollider2D>().setSize({2, 2});
    auto& sequence = digit.addComponent<TavroUtils::Visual::ObjectSequence>();
    auto& number = digit.addComponent<TavroUtils::Visual::ObjectSequenceNumberDisplay>();
    // Plain addresses let two unrelated component types share one list, and comparing them proves
    // that the listeners got these very components and not copies.
    std::vector<void*> targets;
    digit.addComponent<SequenceMouseEvent>().MouseEvent.add(
        [&](TavroUtils::Visual::ObjectSequence& s, MouseEventType type) {
            if (type == MouseEventType::CLICK) targets.push_back(&s);
        });
    digit.addComponent<NumberDisplayMouseEvent>().MouseEvent.add(
        [&](TavroUtils::Visual::ObjectSequenceNumberDisplay& n, MouseEventType type) {
            if (type == MouseEventType::CLICK) targets.push_back(&n);
        });
    frame();
    tap({0, 0});
    // One tap reaches both listening components on the object, in the order in which they were
    // added.
    EXPECT_THAT(targets, ElementsAre(&sequence, &number));
}

TEST_F(PointerTest, AListenerWithoutColliderWarns) {
    engine.createObject("Bare").addComponent<MouseEventSystem>();
    // The warning and the processor object are both there right after the component is added,
    // before any frame has run.
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "2D Collider not found(Bare)!"));
    EXPECT_NE(engine.findObject("MOUSE_EVENT_PROCCESSOR"), nullptr);
}

// The first run of digits is taken, wherever it stands in the name, so "a12b5" gives 12 and not 5.
// "Default" is a special case that gives -1; another name without digits throws.
TEST(SortingLayerNumber, ReadsTheFirstRunOfDigits) {
    EXPECT_EQ(MouseEventProccessor::getIntFromEnd("Default"), -1);
    EXPECT_EQ(MouseEventProccessor::getIntFromEnd("Layer2"), 2);
    EXPECT_EQ(MouseEventProccessor::getIntFromEnd("UI3Top"), 3);
    EXPECT_EQ(MouseEventProccessor::getIntFromEnd("a12b5"), 12);
    try {
        MouseEventProccessor::getIntFromEnd("Background");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Wrong sortingLayerName format: Background");
    }
}

}  // namespace
