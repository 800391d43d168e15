/*
 * Gives UI tests a small scene and a way to act on it like a user. Helpers build elements under
 * the canvas, and the input helpers convert canvas points to screen pixels and queue events in the
 * pump. Queued events take effect when a frame is stepped: tap, key and type step one themselves,
 * while press, moveTo and release leave that to the test.
 */
#pragma once
// A headless engine with the event pump, a 640 x 360 drawing surface and the UI, and a
// canvas whose reference resolution is 1280 x 720: one canvas unit is half a pixel.
// Points in the helpers are canvas units from the bottom-left corner.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/event_pump.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace tavro_test {

class UiFixture : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 3}};
    eng::EventPump& pump = engine.addSystem(std::make_unique<eng::EventPump>());
    eng::RenderSystem& render = engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(640, 360)));
    eng::ui::UiSystem& ui = engine.addSystem(std::make_unique<eng::ui::UiSystem>(engine));
    // Declared last, because makeCanvas() already uses the engine while the members are still
    // being built.
    eng::Object& canvas = makeCanvas();

    eng::Object& makeCanvas() {
        eng::Object& o = engine.createObject("Canvas");
        o.addComponent<eng::ui::RectTransform>();
        o.addComponent<eng::ui::Canvas>();
        return o;
    }

    // An element centred at `at` (from the parent's bottom-left corner) of `size`.
    eng::ui::RectTransform& element(const std::string& name, eng::Vec2 at, eng::Vec2 size,
                                    eng::Object* parent = nullptr) {
        eng::Object& o = engine.createObject(name, parent ? parent : &canvas);
        auto& rt = o.addComponent<eng::ui::RectTransform>();
        // With both anchors on the parent's bottom-left corner, the anchored position is an offset
        // from that corner and the size delta is the whole size. Anchors set apart would add the
        // stretch between them to the size.
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({0, 0});
        rt.setAnchoredPosition(at);
        rt.setSizeDelta(size);
        return rt;
    }

    eng::ui::Image& image(const std::string& name, eng::Vec2 at, eng::Vec2 size, eng::Color c,
                          eng::Object* parent = nullptr) {
        auto& img = element(name, at, size, parent).object().addComponent<eng::ui::Image>();
        img.setColor(c);
        return img;
    }

    eng::ui::Button& button(const std::string& name, eng::Vec2 at, eng::Vec2 size = {200, 100}) {
        eng::Object& o = image(name, at, size, eng::Color::white()).object();
        return o.addComponent<eng::ui::Button>();
    }

    // The factor holds only while the canvas scale is 0.5, so a test that changes the screen size
    // or scaling cannot aim with these helpers.
    static eng::Vec2 toScreen(eng::Vec2 canvasPoint) { return canvasPoint * 0.5f; }
    void press(eng::Vec2 at) { pump.inject(eng::InputEvent::pointerDown(toScreen(at))); }
    void moveTo(eng::Vec2 at) { pump.inject(eng::InputEvent::pointerMove(toScreen(at))); }
    void release(eng::Vec2 at) { pump.inject(eng::InputEvent::pointerUp(toScreen(at))); }
    void frame() { engine.step(0.02f); }
    void tap(eng::Vec2 at) {
        // Both events are queued before the one frame, so the control gets its press and release
        // within a single step.
        press(at);
        release(at);
        frame();
    }
    void key(int code) {
        pump.inject(eng::InputEvent::keyDown(code));
        pump.inject(eng::InputEvent::keyUp(code));
        frame();
    }
    void type(const std::string& text) {
        pump.inject(eng::InputEvent::typed(text));
        frame();
    }
};

}  // namespace tavro_test
