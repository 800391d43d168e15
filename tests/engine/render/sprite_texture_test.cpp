// Sprites: SVGs rasterised at the size they are shown, one texture per file, released by
// path.

#include <SDL_image.h>
#include <unistd.h>

#include <string>

#include "engine/platform/quality.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace tavro_test;

// Draws sprites through the render fixture and looks at two things side by side: the height of the
// cached texture and the pixels on screen. The texture height follows the shown size and the
// quality level, while the area covered on screen follows the transform alone. A texture is made
// or replaced while a frame is drawn, so each change is followed by frame() before anything is
// read.
class SpriteTexture : public RenderFixture {
protected:
    void SetUp() override { addCamera(); }
    // The result may be null, so tests assert it before they first read the height. The path must
    // name a sprite that loads, as it is dereferenced here.
    const eng::TextureCache::Entry* entry(const std::string& path) {
        return render.textures().find(*sprite(path));
    }
};

TEST_F(SpriteTexture, SvgIsRasterisedAtItsShownSizeAndAgainWhenMuchLarger) {
    auto& r = square("A", "sprites/red.svg", {0, 0});  // 2 units: 20 pixels
    frame();
    ASSERT_NE(entry("sprites/red.svg"), nullptr);
    EXPECT_EQ(entry("sprites/red.svg")->height, 20);

    // One unit of scale is 10 pixels here, so 2.2 asks for 22, a tenth more than the 20-pixel
    // texture has.
    r.transform().setLocalScale({2.2f, 2.2f, 1});  // 22 pixels: close enough, kept
    frame();
    EXPECT_EQ(entry("sprites/red.svg")->height, 20);

    // 60 pixels is three times the texture's height, too much to stretch, so the SVG is rasterised
    // again.
    r.transform().setLocalScale({6, 6, 1});
    frame();
    EXPECT_EQ(entry("sprites/red.svg")->height, 60);
    // Centred on x 100, the square spans 70 to 130: 72 and 127 are just inside, 68 just outside.
    EXPECT_PIXEL(72, 50, RED);  // edges of the 60-pixel square
    EXPECT_PIXEL(127, 50, RED);
    EXPECT_PIXEL(68, 50, WHITE);

    r.transform().setLocalScale({1, 1, 1});  // smaller: the sharper picture is kept
    frame();
    EXPECT_EQ(entry("sprites/red.svg")->height, 60);
    EXPECT_PIXEL(100, 50, RED);
    EXPECT_PIXEL(110, 50, WHITE);
}

TEST_F(SpriteTexture, LowerQualityLevelsRasteriseSmallerAndAHigherOneSharpensAgain) {
    square("A", "sprites/red.svg", {0, 0});  // 20 pixels on screen
    // Levels 0, 1 and 2 multiply the 20-pixel height by 0.5, 0.75 and 1, giving 10, 15 and 20.
    eng::platform::setQualityLevelNames({"Low", "Medium", "High"});
    eng::platform::setQualityLevel(0);
    frame();
    ASSERT_NE(entry("sprites/red.svg"), nullptr);
    EXPECT_EQ(entry("sprites/red.svg")->height, 10);
    // The square spans x 90 to 110 whatever the texture's height, so 91 is red and 88 is
    // background.
    EXPECT_PIXEL(100, 50, RED);  // still drawn over its whole 20 pixels
    EXPECT_PIXEL(91, 50, RED);
    EXPECT_PIXEL(88, 50, WHITE);

    eng::platform::setQualityLevel(1);
    frame();
    EXPECT_EQ(entry("sprites/red.svg")->height, 15);
    eng::platform::setQualityLevel(2);
    frame();
    EXPECT_EQ(entry("sprites/red.svg")->height, 20);
}

TEST_F(SpriteTexture, OneFileIsOneTexture) {
    square("A", "sprites/red.svg", {-3, 0});
    square("B", "sprites/red.svg", {3, 0});
    square("C", "sprites/blue.svg", {0, 0});
    frame();
    // Three renderers draw from two files; A and B share one texture.
    EXPECT_EQ(render.textures().size(), 2u);
}

TEST_F(SpriteTexture, ReleasedByPath) {
    auto& r = square("A", "sprites/red.svg", {0, 0});
    frame();
    EXPECT_TRUE(engine.assets().isLoaded("sprites/red.svg"));
    engine.assets().release("sprites/red.svg");
    EXPECT_EQ(r.sprite(), nullptr);  // the handle reads empty
    frame();
    // The count is read after a frame has run since the release. The renderer is still there but
    // has no sprite, so it draws nothing and the background shows.
    EXPECT_EQ(render.textures().size(), 0u);
    EXPECT_PIXEL(100, 50, WHITE);
}

TEST_F(SpriteTexture, PngIsShownAtItsOwnPixels) {
    // A 4 x 2 PNG: left half green, right half blue, written for this test.
    eng::SurfacePtr png = eng::makeSurface(4, 2);
    SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
    SDL_FillRect(png.get(), &left, SDL_MapRGBA(png->format, 0, 255, 0, 255));
    SDL_FillRect(png.get(), &right, SDL_MapRGBA(png->format, 0, 0, 255, 255));
    const auto file = std::filesystem::temp_directory_path() /
                      ("tavro_sprite_test-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(IMG_SavePNG(png.get(), file.string().c_str()), 0);
    std::string error;
    // An absolute path outside the content folder loads as well.
    eng::Ref<eng::Sprite> s = engine.assets().load<eng::Sprite>(file.string(), &error);
    ASSERT_TRUE(s) << error;
    EXPECT_FALSE(s->isVector());
    // 4 pixels give 0.04 units, so a PNG counts 100 pixels to the unit.
    EXPECT_FLOAT_EQ(s->size().x, 0.04f);
    eng::Object& o = engine.createObject("P");
    o.transform().setLocalScale({250, 250, 1});  // 10 by 5 units: 100 by 50 pixels
    o.addComponent<eng::SpriteRenderer>().setSprite(s.get());
    frame();
    // The picture spans x 50 to 150 with its seam at 100; both samples sit 40 pixels from the
    // seam, clear of any blending there.
    EXPECT_PIXEL(60, 50, GREEN);
    EXPECT_PIXEL(140, 50, BLUE);
    std::filesystem::remove(file);
}

TEST_F(SpriteTexture, BrokenFilesFailToLoadWithAReason) {
    std::string error;
    EXPECT_FALSE(engine.assets().load<eng::Sprite>("sprites/missing.svg", &error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the reason left by the first failure cannot satisfy the second check.
    error.clear();
    EXPECT_FALSE(engine.assets().load<eng::Sprite>("project.json", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
