/*
 * Helpers for the content-flow tests: one reads back the progress save as raw text, the other
 * checks every field a movie configuration must carry to play the intro.
 */
#include "interface_test_support.h"

#include <fstream>
#include <sstream>

ENG_COMPONENT(InterfaceTesting::FakeLoadingScreen);

namespace InterfaceTesting {

// A missing progress.sav gives an empty string, the same as an empty one.
std::string FlowTest::progress() const {
    std::ifstream in(data_ / "progress.sav");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void expectIntroConfig(const TavroUtils::Interface::MovieConfig& config,
                       TavroUtils::Interface::MovieConfig::MovieType type) {
    EXPECT_EQ(config.targetMovie, "intro.mp4");
    EXPECT_EQ(config.targetScene, "Interface");
    EXPECT_EQ(config.prevScene, "Interface");
    EXPECT_TRUE(config.skipable);
    EXPECT_TRUE(config.useLoadingScreen);
    EXPECT_FALSE(config.showControlUI);
    EXPECT_FALSE(config.showRestartAndContinue);
    EXPECT_TRUE(config.isNonChapterVideo);
    EXPECT_EQ(config.type, type);
}

}  // namespace InterfaceTesting
