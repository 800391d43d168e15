// The menu, chapter, video and show scenes build the object trees recorded in trees/, so
// a piece written once as a template (content/templates) builds what every use built when
// it was written out, and a change to a template shows in each scene that uses it. After
// a change that is meant, record the trees anew and read their diff:
//   TAVRO_RECORD_SCENE_TREES=1 build/default/tests/games_tests --gtest_filter='*SceneTreesTest*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SceneTreeDump.h"

namespace {

namespace fs = std::filesystem;

class SceneTreesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneTreesTest, TheSceneBuildsTheRecordedTree) {
    eng::EngineOptions options;
    options.contentRoot = fs::path(TAVRO_SOURCE_DIR) / "content";
    eng::Engine engine(options);
    const std::string tree = SceneTrees::dumpSceneTree(engine, GetParam());
    const fs::path recorded =
        fs::path(TAVRO_TEST_DIR) / "games/SceneTrees/trees" / (std::string(GetParam()) + ".txt");
    if (std::getenv("TAVRO_RECORD_SCENE_TREES")) {
        std::ofstream(recorded, std::ios::binary) << tree;
        GTEST_SKIP() << "recorded " << recorded;
    }
    std::ifstream in(recorded, std::ios::binary);
    ASSERT_TRUE(in) << "no recorded tree " << recorded;
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(tree, expected.str())
        << "if the change is meant, record the trees anew: TAVRO_RECORD_SCENE_TREES=1 "
           "games_tests --gtest_filter='*SceneTreesTest*'";
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTreesTest,
                         ::testing::Values("Interface", "Interface_Capitol", "VideoPlayer",
                                           "Showcase", "DifficultySelector", "VideoDownloader",
                                           "cap3game1", "cap4game1", "cap5game1", "cap4game2"));

}  // namespace
