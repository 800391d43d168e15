// A listening object tapped with a finger, through SDL's real queue, the event pump and the
// engine's input, as on a tablet.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/event_pump.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "src/events/MouseEventSystem.h"
#include "tests/engine/platform/sdl_events.h"

using namespace TavroUtils::Events;
using namespace tavro_test;
using ::testing::ElementsAre;

namespace {

// A 1280x720 screen through a camera of size 5 at the origin: 72 pixels per world unit.
eng::Vec2 screenOf(eng::Vec2 world) {
    return {640 + world.x * 72, 360 + world.y * 72};
}

class TouchPointerTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::EventPump& pump = engine.addSystem(eng::EventPump::readingSdlQueue());
    eng::Input& input = eng::Input::of(engine);
    std::vector<std::string> events;

    void SetUp() override {
        engine.createObject("Main Camera").addComponent<eng::Camera>();
        for (const auto& [name, at] : {std::pair{"A", eng::Vec2{-2, 0}}, {"B", {2, 0}}}) {
            eng::Object& o = engine.createObject(name);
            o.transform().setPosition(at);
            o.addComponent<eng::BoxCollider2D>().setSize({2, 2});
            o.addComponent<eng::SpriteRenderer>().setSortingLayerName("Layer1");
            o.addComponent<MouseEventSystem>().MouseEvent.add(
                [this](eng::Object& target, MouseEventType type) {
                    events.push_back(target.name() + " " + std::string(eng::enumName(type)));
                });
        }
        frame();
    }
    void frame() { engine.step(0.02f); }
};

// SDL queues mouse events of its own just before each of the finger's: they are no second
// press.
TEST_F(TouchPointerTest, AFingerPressedMovedAndLiftedIsOneDownUpClick) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, screenOf({-2.5f, 0}), SDL_TOUCH_MOUSEID);
    fingerDown(1, screenOf({-2.5f, 0}));
    frame();
    pushMouseMotion(screenOf({-1.5f, 0.5f}), SDL_TOUCH_MOUSEID);
    fingerMove(1, screenOf({-1.5f, 0.5f}));
    frame();
    pushMouseButton(SDL_MOUSEBUTTONUP, screenOf({-1.5f, 0.5f}), SDL_TOUCH_MOUSEID);
    fingerUp(1, screenOf({-1.5f, 0.5f}));
    frame();
    frame();
    EXPECT_THAT(events, ElementsAre("A DOWN", "A UP", "A CLICK"));
}

TEST_F(TouchPointerTest, OnlyTheFirstFingerTapsAndACancelledOneDoesNot) {
    fingerDown(1, screenOf({-2, 0}));
    frame();
    fingerDown(2, screenOf({2, 0}));
    frame();
    fingerUp(2, screenOf({2, 0}));
    frame();
    fingerUp(1, screenOf({-2, 0}));
    frame();
    EXPECT_THAT(events, ElementsAre("A DOWN", "A UP", "A CLICK"));

    events.clear();
    fingerDown(3, screenOf({2, 0}));
    frame();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    fingerUp(3, screenOf({2, 0}));
    frame();
    EXPECT_THAT(events, ElementsAre("B DOWN"));
}

}  // namespace
