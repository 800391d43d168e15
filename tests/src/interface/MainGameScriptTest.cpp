#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "interface_test_support.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MainGameScript.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;

namespace {

class Game : public MainGameScript {};

class DieTest : public InterfaceTesting::FlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Book"));
        ASSERT_TRUE(engine.loadSceneNow("cap2game5"));
        Navigation::Navigator::getInstance()
            .setLoadingScreenTemplate<InterfaceTesting::FakeLoadingScreen>(
                engine.loadTemplate("templates/FakeLoading.json"));
        ActionList::currentChapterIndex = 1;
        log.clear();
    }
    Game& game() { return engine.createObject("Game").addComponent<Game>(); }
    std::vector<std::string> analytics() const {
        std::vector<std::string> lines;
        std::ifstream in(data_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST(GameNumber, IsReadFromTheSceneName) {
    EXPECT_EQ(MainGameScript::gameNumberOf("cap2game5"), 5);
    EXPECT_EQ(MainGameScript::gameNumberOf("cap6game12"), 12);
}

TEST_F(DieTest, AWonGameRequestsTheGoodOutroAndIsReportedOnce) {
    ActionList::chapters[1]->currentIndex = 2;  // the NONE entry comes next: nothing else runs
    Game& g = game();
    g.die(1);
    // The chapter comes from the playlist, the game number from the scene.
    auto config = MovieConfig::lastInstance;
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c2o5g.mp4");
    EXPECT_EQ(config->targetScene, "Interface_Capitol");
    EXPECT_TRUE(config->showRestartAndContinue);
    EXPECT_FALSE(config->showControlUI);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:VideoPlayer"));
    EXPECT_EQ(ActionList::chapters[1]->currentIndex, 3) << "the playlist moved past the game";
    g.die(0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Cannot call die more than 1 time!!!"));
    ASSERT_EQ(analytics().size(), 1u);
    const auto line = nlohmann::json::parse(analytics()[0]);
    EXPECT_EQ(line["event"], "gameOver");
    EXPECT_EQ(line["entries"]["game"], "cap2game5");
    EXPECT_EQ(line["entries"]["state"], 1);
}

TEST_F(DieTest, AnyOtherStateIsALoss) {
    for (int state : {0, 7}) {
        ActionList::chapters[1]->currentIndex = 2;
        game().die(state);
        EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "c2o5b.mp4") << state;
        for (int i = 0; i < 30; ++i) engine.step(0.05f);
        ASSERT_TRUE(engine.loadSceneNow("cap2game5"));
    }
}

TEST_F(DieTest, AMovieAfterTheGameReplacesTheOutroAndItsRequestIsRefused) {
    ActionList::chapters[1]->currentIndex = 0;  // the NON_VISUAL movie comes next
    game().die(1);
    EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "cap2extra.mp4");
    EXPECT_TRUE(log.contains(
        eng::LogLevel::Warning,
        "Could not load level VideoPlayer, because level: VideoPlayer is already loading."));
}

}  // namespace
