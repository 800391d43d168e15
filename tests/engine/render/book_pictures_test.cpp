// The book's pictures as the rasteriser draws them: each declares its size and is drawn at
// it, and none uses what the rasteriser draws wrong.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/durable_files.h"
#include "engine/render/svg_size.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    fs::path path;
    std::string svg;
};

// Every SVG picture of the content.
std::vector<Picture> bookPictures() {
    std::vector<Picture> pictures;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(TAVRO_SOURCE_DIR) / "content"))
        if (entry.path().extension() == ".svg")
            pictures.push_back({entry.path(), eng::platform::readWholeFile(entry.path())});
    return pictures;
}

TEST(BookPictures, MeasureAsTheyAreDrawn) {
    const std::vector<Picture> pictures = bookPictures();
    for (const Picture& p : pictures) {
        const std::optional<eng::SvgSize> size = eng::declaredSvgSize(p.svg);
        ASSERT_TRUE(size) << p.path;
        SDL_RWops* rw = SDL_RWFromConstMem(p.svg.data(), static_cast<int>(p.svg.size()));
        SDL_Surface* drawn = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        ASSERT_NE(drawn, nullptr) << p.path;
        EXPECT_EQ(size->width, drawn->w) << p.path;
        EXPECT_EQ(size->height, drawn->h) << p.path;
        SDL_FreeSurface(drawn);
    }
    EXPECT_GT(pictures.size(), 100u);
}

// The rasteriser draws the last piece of a dashed stroke from points it never prepared, so
// a dashed outline drew a stray mark that changed from run to run (and failed screenshot
// comparisons). Pictures draw their dashes as short pieces of a path of their own.
TEST(BookPictures, DrawTheirDashesAsPiecesNotWithADashedStroke) {
    const std::vector<Picture> pictures = bookPictures();
    for (const Picture& p : pictures)
        EXPECT_EQ(p.svg.find("stroke-dasharray"), std::string::npos) << p.path;
    EXPECT_GT(pictures.size(), 100u);
}

}  // namespace
