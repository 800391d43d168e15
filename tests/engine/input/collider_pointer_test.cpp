/*
 * Sends made-up pointer events through the event pump, one a step, and checks which callbacks
 * reach a component that shares its object with a box collider. The component writes what it hears
 * to a log owned by the test, and the order of that log is the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/collider_pointer.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/pointer_listener.h"
#include "engine/platform/event_pump.h"
#include "engine/render/camera.h"

using ::testing::ElementsAre;

namespace {

// The log pointer must be set before the first event arrives, since the callbacks use it as it is.
struct Bat : eng::Component, eng::PointerListener2D {
    std::vector<std::string>* log = nullptr;
    void onPointerPress(const eng::PointerEvent2D&) override { log->push_back("press"); }
    void onPointerDrag(const eng::PointerEvent2D& e) override {
        log->push_back("drag " + std::to_string(static_cast<int>(e.worldPosition.x)));
    }
    void onPointerRelease(const eng::PointerEvent2D&) override { log->push_back("release"); }
    void onPointerEnter(const eng::PointerEvent2D&) override { log->push_back("enter"); }
    void onPointerExit(const eng::PointerEvent2D&) override { log->push_back("exit"); }
};

TEST(ColliderPointerTest, PressDragReleaseEnterAndExitReachTheCollidersComponents) {
    eng::Engine engine;
    eng::ColliderPointer::of(engine);
    auto& pump = *engine.system<eng::EventPump>();
    engine.createObject("Main Camera").addComponent<eng::Camera>();
    eng::Object& bat = engine.createObject("Bat");
    bat.addComponent<eng::BoxCollider2D>().setSize({2, 2});
    std::vector<std::string> log;
    bat.addComponent<Bat>().log = &log;
    // Turns world units into pixels, with the world's origin at (640, 360): screen(3, 0) is (856,
    // 360).
    auto screen = [](float x, float y) { return eng::Vec2{640 + x * 72, 360 + y * 72}; };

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
    // The first move, at x = 4, misses the box and logs nothing. Once pressed, the component keeps
    // hearing the drag and the release at x = 3, after its exit.
    EXPECT_THAT(log, ElementsAre("enter", "press", "exit", "drag 3", "release"));
}

}  // namespace
