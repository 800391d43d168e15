// What the book's pictures may use of SVG, for the rasteriser that draws them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The rasteriser draws the last piece of a dashed stroke from points it never prepared, so
// a dashed outline drew a stray mark that changed from run to run (and failed screenshot
// comparisons). Pictures draw their dashes as short pieces of a path of their own.
TEST(BookPictures, DrawTheirDashesAsPiecesNotWithADashedStroke) {
    int pictures = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(TAVRO_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("stroke-dasharray"), std::string::npos) << entry.path();
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
}

}  // namespace
