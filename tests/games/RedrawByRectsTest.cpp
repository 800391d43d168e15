// A frame redrawn only where it changed looks exactly like the same frame drawn whole. Busy
// game scenes run through their opening and their waiting hand as the book draws them (by
// rectangles), while the test also moves the camera and changes a text and a colour of the
// UI; every other frame is compared, pixel for pixel, with the same frame drawn whole.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "tests/games/support/GameFixture.h"

namespace tavro_test {
namespace {

// Pixels that differ between two captures of the same size; -1 when a capture failed.
long differingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return -1;
    long count = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint32*>(a->pixels) + y * (a->pitch / 4);
        const auto* rb = static_cast<const Uint32*>(b->pixels) + y * (b->pitch / 4);
        for (int x = 0; x < a->w; ++x) count += ra[x] != rb[x];
    }
    return count;
}

class RedrawByRectsTest : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    RedrawByRectsTest() : GameFixture(GetParam()) {}

    // The frame the book drew, by rectangles where it could, against the same frame drawn
    // whole over it: how many pixels differ.
    long checkFrame() {
        if (render().lastDrawn() == eng::RenderSystem::Drawn::Rects) ++framesByRects_;
        eng::SurfacePtr byRects = render().capture();
        render().redrawWhole();
        eng::SurfacePtr whole = render().capture();
        return differingPixels(byRects.get(), whole.get());
    }

    int framesByRects_ = 0;
};

TEST_P(RedrawByRectsTest, FramesDrawnByRectanglesEqualWholeFrames) {
    eng::Camera* camera = render().mainCamera();
    ASSERT_NE(camera, nullptr);
    const eng::Vec3 home = camera->transform().position();
    eng::ui::Text* text = engine().findObjectOfType<eng::ui::Text>();
    // 10 s of game time: the opening, the hand showing the way after 6 s without a tap.
    for (int i = 0; i < 320; ++i) {
        if (i == 100) camera->transform().setPosition(home + eng::Vec3{0.37f, -0.21f, 0});
        if (i == 104) camera->transform().setPosition(home);
        if (text && i == 140) text->setText("12 + 30");
        if (text && i == 148) text->setColor({0.9f, 0.2f, 0.1f, 0.8f});
        frame();
        if (i % 2 != 0) continue;
        const long differ = checkFrame();
        ASSERT_EQ(differ, 0) << "frame " << i << " of " << GetParam();
    }
    // The check means something only if most frames were drawn by rectangles or not at all.
    EXPECT_GT(framesByRects_, 10) << GetParam();
}

// A space game with moving meteors, the globe, the star catcher and the chameleon.
INSTANTIATE_TEST_SUITE_P(BusyScenes, RedrawByRectsTest,
                         ::testing::Values("cap1game1", "cap4game2", "cap5game2", "cap6game8"));

}  // namespace
}  // namespace tavro_test
