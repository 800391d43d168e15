#pragma once
// A small world for the character tests: an engine whose input is fed by hand (keys, a
// mouse and fingers at world points), a camera of size 5 at the origin on a 1280x720
// screen, and helpers that build arrows and bodies.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/event_pump.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace charactertest {

class CharacterWorld : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::EventPump& pump = engine.addSystem(std::make_unique<eng::EventPump>());
    eng::Input& input = eng::Input::of(engine);

    CharacterWorld() { engine.createObject("Main Camera").addComponent<eng::Camera>(); }

    // 72 pixels per world unit, the origin in the middle of the screen.
    static eng::Vec2 screenOf(eng::Vec2 world) { return {640 + world.x * 72, 360 + world.y * 72}; }

    eng::Object& object(const std::string& name, eng::Vec2 at) {
        eng::Object& o = engine.createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    eng::Object& inactive(eng::Object& o) {
        o.setActive(false);
        return o;
    }
    // A tappable piece: a 2x2 box with a sprite, so the pointer can rank it.
    eng::Object& piece(const std::string& name, eng::Vec2 at) {
        eng::Object& o = object(name, at);
        o.addComponent<eng::BoxCollider2D>().setSize({2, 2});
        o.addComponent<eng::SpriteRenderer>().setSortingLayerName("Layer1");
        return o;
    }
    eng::Rigidbody2D& body(eng::Object& o, float gravity = 0) {
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        rb.setGravityScale(gravity);
        o.addComponent<eng::BoxCollider2D>().setSize({1, 1});
        return rb;
    }

    void frame(float seconds = 0.02f) { engine.step(seconds); }
    void frames(int n, float seconds = 0.02f) {
        for (int i = 0; i < n; ++i) frame(seconds);
    }
    void keyDown(eng::KeyCode k) { pump.inject(eng::InputEvent::keyDown(static_cast<int>(k))); }
    void keyUp(eng::KeyCode k) { pump.inject(eng::InputEvent::keyUp(static_cast<int>(k))); }
    void mouseDown(eng::Vec2 world) {
        pump.inject(eng::InputEvent::pointerMove(screenOf(world)));
        pump.inject(eng::InputEvent::pointerDown(screenOf(world)));
    }
    void mouseUp(eng::Vec2 world) { pump.inject(eng::InputEvent::pointerUp(screenOf(world))); }
    void fingerDown(eng::Vec2 world) {
        pump.inject(eng::InputEvent::touchDown(1, screenOf(world)));
    }
    void fingerUp(eng::Vec2 world) { pump.inject(eng::InputEvent::touchUp(1, screenOf(world))); }
};

}  // namespace charactertest
