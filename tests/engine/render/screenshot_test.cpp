// Screenshots saved at a game time, read back from their PNG files.

#include <SDL_image.h>
#include <unistd.h>

#include <string>

#include "engine/core/log.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace tavro_test;

// Asks the render system for screenshots at game times, steps frames, and checks which files exist
// and which pixels they hold. The fixture gives each test a temporary folder, a camera and one red
// square at the world origin, and deletes the folder afterwards. The last test does without the
// fixture and builds its own engine on a headless target.
class Screenshot : public RenderFixture {
protected:
    // The process id keeps test processes that run side by side from deleting each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tavro_screenshot_test-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::create_directories(dir);
        addCamera();
        square("Red", "sprites/red.svg", {0, 0});
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(Screenshot, SavedAfterTheFirstFrameAtOrPastItsTime) {
    eng::LogCapture log;
    render.requestScreenshot(0.05, dir / "early.png");
    render.requestScreenshot(0.1, dir / "late.png");
    frame();
    frame();
    EXPECT_FALSE(std::filesystem::exists(dir / "early.png"));  // 0.04 s
    // The third frame takes game time to 0.06 s, the first value past 0.05.
    frame();
    EXPECT_TRUE(std::filesystem::exists(dir / "early.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
    // Six frames make 0.12 s. The fifth is not checked by itself, since a sum of 0.02 steps may
    // land on either side of 0.1.
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_TRUE(std::filesystem::exists(dir / "late.png"));
    EXPECT_TRUE(
        log.contains(eng::LogLevel::Info, "Screenshot saved: " + (dir / "late.png").string()));

    eng::SurfacePtr png(IMG_Load((dir / "late.png").string().c_str()));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, WIDTH);
    EXPECT_EQ(png->h, HEIGHT);
    // The square is centred on the screen, so (100, 50) is inside it and (10, 10) shows the
    // camera's background.
    EXPECT_PRED2(closeColour, eng::pixelAt(*png, 100, 50), RED);
    EXPECT_PRED2(closeColour, eng::pixelAt(*png, 10, 10), WHITE);
}

TEST_F(Screenshot, UnwritableFileIsAnError) {
    eng::LogCapture log;
    render.requestScreenshot(0, dir / "no/such/folder/shot.png");
    frame();
    // Asserted because the next check indexes the first entry.
    ASSERT_EQ(log.texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(eng::LogLevel::Error)[0].find("Cannot save the screenshot"),
              std::string::npos);
}

// A target no one sees (a headless run of the book) is drawn only for the frames saved as
// screenshots: the surface stays as it was made until the shot is due.
TEST(UnseenTarget, IsDrawnOnlyForTheFramesSavedAsScreenshots) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tavro_unseen_test-" + std::to_string(::getpid()) + ".png");
    eng::Engine engine{eng::EngineOptions{renderContent(), 7}};
    auto& render = engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(200, 100, false)));
    engine.createObject("Main Camera").addComponent<eng::Camera>().setBackgroundColor({1, 1, 1, 1});
    render.requestScreenshot(0.1, file);
    engine.step(0.05f);
    // Only 0.05 s has passed, so the surface is still transparent black; white here would mean
    // that a frame nobody needed was drawn.
    EXPECT_PRED2(closeColour, eng::pixelAt(*render.capture(), 10, 10), (eng::Color{0, 0, 0, 0}));
    engine.step(0.05f);
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    EXPECT_PRED2(closeColour, eng::pixelAt(*render.capture(), 10, 10), WHITE);
}

}  // namespace
