/*
 * Lets a test place a camera and sprites, step one frame and compare single pixels of the result.
 * Pictures are loaded from the fixtures folder, and the order of the layer names given to the
 * render system decides which layer is drawn over which. The fixture adds no camera by itself, so
 * a test has to call addCamera before it expects anything but black.
 */
#pragma once
// A headless engine that draws into a 200 x 100 surface through a camera of size 5 at the
// origin: 10 pixels per world unit, world (0, 0) at pixel (100, 50) counted from the top.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace tavro_test {

inline std::filesystem::path renderContent() {
    return std::filesystem::path(TAVRO_TEST_DIR) / "engine/render/fixtures/content";
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 100;

    eng::Engine engine{eng::EngineOptions{renderContent(), 7}};
    // Members are built in the order they are declared, so render must stay below engine, which it
    // is added to and built with.
    eng::RenderSystem& render = engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(WIDTH, HEIGHT),
        eng::RenderSettings{{"Background", "Default", "Characters", "Foreground"}}));

    // The size is half the height seen: 5 shows 10 units over 100 pixels, hence 10 pixels per
    // unit. At z = -10 the camera looks along +z towards sprites at z = 0.
    eng::Camera& addCamera(eng::Vec3 at = {0, 0, -10}, float size = 5) {
        eng::Object& o = engine.createObject("Main Camera");
        o.transform().setPosition(at);
        auto& cam = o.addComponent<eng::Camera>();
        cam.setOrthographicSize(size);
        cam.setBackgroundColor({1, 1, 1, 1});
        return cam;
    }

    eng::Sprite* sprite(const std::string& path) {
        std::string error;
        eng::Sprite* s = engine.assets().load<eng::Sprite>(path, &error).get();
        // A failed load fails the test with the loader's message but does not stop it, so null can
        // be returned.
        EXPECT_NE(s, nullptr) << error;
        return s;
    }

    // A square of `size` world units showing `spritePath`.
    eng::SpriteRenderer& square(const std::string& name, const std::string& spritePath,
                                eng::Vec3 at, const std::string& layer = "Default", int order = 0,
                                eng::Object* parent = nullptr, float size = 2) {
        eng::Object& o = engine.createObject(name, parent);
        o.transform().setPosition(at);
        // Scale alone sets the size: the default 2 covers 20 pixels under the default camera.
        o.transform().setLocalScale({size, size, 1});
        auto& r = o.addComponent<eng::SpriteRenderer>();
        r.setSprite(sprite(spritePath));
        r.setSortingLayerName(layer);
        r.setSortingOrder(order);
        return r;
    }

    void frame() { engine.step(0.02f); }

    // The pixel at (x, y), y counted from the top, of the frame drawn last.
    eng::Color pixel(int x, int y) {
        // Every call captures the frame anew, so a loop over many pixels does better to capture
        // once and use pixelAt.
        eng::SurfacePtr shot = render.capture();
        return shot ? eng::pixelAt(*shot, x, y) : eng::Color::clear();
    }
};

inline bool closeColour(eng::Color a, eng::Color b) {
    // Leaves room for rounding to 8 bits a channel: a half may come back as 128 / 255, about
    // 0.502.
    constexpr float tolerance = 0.03f;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(eng::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

constexpr eng::Color RED{1, 0, 0, 1};
constexpr eng::Color GREEN{0, 1, 0, 1};
constexpr eng::Color BLUE{0, 0, 1, 1};
constexpr eng::Color WHITE{1, 1, 1, 1};
constexpr eng::Color BLACK{0, 0, 0, 1};

// Calls pixel() unqualified, so it works only inside a RenderFixture test. A colour written with
// braces needs parentheses around it, or the preprocessor splits it at its commas.
#define EXPECT_PIXEL(x, y, colour)                               \
    EXPECT_PRED2(::tavro_test::closeColour, pixel(x, y), colour) \
        << "pixel (" << (x) << ", " << (y) << ") is " << ::tavro_test::describe(pixel(x, y))

}  // namespace tavro_test
