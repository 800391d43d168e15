// The Showcase scene (content/scenes/Showcase.json) drawn headless: stacking across three
// sorting layers, the UI over the world, and 16:9 letterboxing on a 4:3 screen.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/project_settings.h"
#include "engine/platform/event_pump.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using tavro_test::closeColour;
using tavro_test::describe;

class Showcase : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{std::filesystem::path(TAVRO_SOURCE_DIR) / "content", 2}};
    eng::LogCapture log;
    eng::RenderSystem* render = nullptr;

    void open(int width, int height) {
        std::string error;
        auto project = eng::loadProjectSettings(engine.contentRoot(), error);
        ASSERT_TRUE(project) << error;
        engine.addSystem(std::make_unique<eng::EventPump>());
        render = &engine.addSystem(std::make_unique<eng::RenderSystem>(
            engine, std::make_unique<eng::HeadlessTarget>(width, height),
            eng::RenderSettings{project->sortingLayers}));
        engine.addSystem(std::make_unique<eng::ui::UiSystem>(engine));
        ASSERT_TRUE(engine.loadSceneNow("Showcase"));
        engine.step(0.02f);
    }
    eng::Color at(int x, int y) { return eng::pixelAt(*render->capture(), x, y); }
};

#define EXPECT_COLOUR(x, y, c) \
    EXPECT_PRED2(closeColour, at(x, y), c) << "(" << x << ", " << y << ") " << describe(at(x, y))

TEST_F(Showcase, LoadsCleanlyAndStacksByLayer) {
    open(1280, 720);
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
    const eng::Color robotBlue{0x42 / 255.0f, 0xa5 / 255.0f, 0xf5 / 255.0f, 1};
    const eng::Color houseWall{1, 0xcc / 255.0f, 0x80 / 255.0f, 1};
    EXPECT_COLOUR(425, 530,
                  robotBlue);  // the robot (Foreground2) in front of the house (Foreground1)
    EXPECT_COLOUR(300, 540, houseWall);
    // The cloud (Foreground3, nearly opaque white) over the sun (Background0).
    const eng::Color c = at(150, 140);
    EXPECT_GT(c.r + c.g + c.b, 2.8f) << describe(c);
    // The digit sequence shows 7 and the display 42 with its hundreds hidden.
    EXPECT_TRUE(engine.findObject("Digit/7"));
    EXPECT_FALSE(engine.findObject("Digit/0"));
    EXPECT_FALSE(engine.findObject("Score/Sute"));
    EXPECT_TRUE(engine.findObject("Score/Zeci/4"));
    EXPECT_TRUE(engine.findObject("Score/Unitati/2"));
    // The calculation display draws its written operation, 523+241=764, on its first frame.
    auto digitOf = [&](const char* place) {
        const auto* r = engine.findObject(place)->getComponent<eng::SpriteRenderer>();
        return r->sprite() ? r->sprite()->path() : std::string("none");
    };
    EXPECT_EQ(digitOf("Calculation/First/Sute"), "sprites/games/common/digits/5.svg");
    EXPECT_EQ(digitOf("Calculation/Second/Unitati"), "sprites/games/common/digits/1.svg");
    EXPECT_EQ(digitOf("Calculation/Result/Zeci"), "sprites/games/common/digits/6.svg");
    EXPECT_EQ(digitOf("Calculation/Sign"), "sprites/games/common/signs/plus.svg");
}

TEST_F(Showcase, UiIsDrawnOverTheWorldAndReactsToThePointer) {
    open(1280, 720);
    auto* slider = engine.findObject("UI/Panel/Volume")->getComponent<eng::ui::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    // The slider spans x 924..1244 on screen; press at a quarter of it (y from the bottom).
    auto& pump = *engine.system<eng::EventPump>();
    pump.inject(eng::InputEvent::pointerDown({1004, 720 - 396}));
    pump.inject(eng::InputEvent::pointerUp({1004, 720 - 396}));
    engine.step(0.02f);
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
    EXPECT_COLOUR(940, 396,
                  (eng::Color{0x42 / 255.0f, 0xa5 / 255.0f, 0xf5 / 255.0f, 1}));  // the fill
    EXPECT_COLOUR(1200, 396,
                  (eng::Color{0xcf / 255.0f, 0xd8 / 255.0f, 0xdc / 255.0f, 1}));  // the track
}

TEST_F(Showcase, FourByThreeScreenGetsBarsAboveAndBelow) {
    open(1024, 768);
    // 16:9 in 1024 pixels is 576 high: 96-pixel bars.
    EXPECT_COLOUR(300, 40, (eng::Color{0, 0, 0, 1}));
    EXPECT_COLOUR(300, 730, (eng::Color{0, 0, 0, 1}));
    EXPECT_FALSE(closeColour(at(300, 100), eng::Color{0, 0, 0, 1}));
    EXPECT_FALSE(closeColour(at(300, 660), eng::Color{0, 0, 0, 1}));
}

}  // namespace
