/*
 * Sends navigation requests as start events through the event system and steps frames until the
 * navigator has brought up the requested scene. The checks read the navigator's loading flag, its
 * current request, the active scene and the captured log. The fixture loads the Interface scene
 * and sets a loading screen template first, so a load spans several frames unless a test takes the
 * template away. Two tests at the end build an engine of their own: one for the movie
 * configuration that is handed over once, one for the creation of the navigator.
 */
#include <gmock/gmock.h>

#include "interface_test_support.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"

using namespace TavroUtils::Interface;
using Events::NavigationEventParams;
using Events::NavigationEventSystem;
using Navigation::Navigator;
using TargetType = NavigationEventParams::NavigationTargetType;
using EventType = NavigationEventParams::EventType;
using ::testing::ElementsAre;

namespace {

// The target name decides the scene for GAME. CAPITOL, GAME_DIFICULTY and MOVIE lead to fixed
// scenes whatever name is given, so it may be left empty.
std::shared_ptr<NavigationEventParams> request(TargetType type, std::string target = "") {
    return std::make_shared<NavigationEventParams>(EventType::START, type, std::move(target));
}

// Goes through the event system instead of calling the navigator, so the tests also depend on the
// navigator being registered as a listener.
void dispatch(std::shared_ptr<NavigationEventParams> p) {
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(std::move(p));
}

class NavigatorTest : public InterfaceTesting::FlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Interface"));
        Navigator::getInstance().setLoadingScreenTemplate<InterfaceTesting::FakeLoadingScreen>(
            engine.loadTemplate("templates/FakeLoading.json"));
        // Drops the lines logged during setup; the first test compares the complete list of Info
        // lines and would fail on any left over.
        log.clear();
    }
    Navigator& navigator() { return Navigator::getInstance(); }
};

TEST_F(NavigatorTest, ALoadRunsBehindTheLoadingScreenUntilItHasFadedOut) {
    std::vector<std::string> completions;
    dispatch(request(TargetType::GAME, "cap1game1"));
    EXPECT_TRUE(navigator().isLoading());
    EXPECT_THAT(log.texts(eng::LogLevel::Info), ElementsAre("Loading:cap1game1"));
    // The new scene registers its listener when it starts.
    steps(4);  // 0.2 s: covered; the load starts and ends with the frame
    EXPECT_EQ(engine.activeSceneName(), "cap1game1");
    EXPECT_TRUE(navigator().isLoading()) << "still fading out";
    // Added only after the scene has changed, because a listener added earlier would be gone with
    // the old scene. It is still in time: completion is announced after the fade-out.
    NavigationEventSystem::getInstance().NavigationCompleteEvent.add(
        [&](std::shared_ptr<NavigationEventParams> p) {
            completions.push_back(std::to_string(static_cast<int>(p->type)) + ":" +
                                  p->navigationTarget);
        });
    steps(5);
    EXPECT_FALSE(navigator().isLoading());
    // The text before the colon is the number of the event's type. A single entry shows that
    // completion is announced once and still carries the requested target.
    EXPECT_THAT(completions, ElementsAre("1:cap1game1"));
    EXPECT_EQ(navigator().currentNavParam->type, EventType::COMPLETE);
}

TEST_F(NavigatorTest, ASecondRequestWhileLoadingIsRefusedButKeptAsTheCurrentRequest) {
    dispatch(request(TargetType::GAME, "cap1game1"));
    auto second = request(TargetType::CAPITOL);
    dispatch(second);
    EXPECT_TRUE(log.contains(
        eng::LogLevel::Warning,
        "Could not load level Interface_Capitol, because level: cap1game1 is already loading."));
    // The request is stored although its load is refused, so during a load currentNavParam can
    // name another target than the scene on its way in.
    EXPECT_EQ(navigator().currentNavParam, second);
    steps(10);
    EXPECT_EQ(engine.activeSceneName(), "cap1game1");
    EXPECT_EQ(navigator().LoadLevel("Interface_Capitol"), true) << "idle again";
}

TEST_F(NavigatorTest, CompleteAndMainRequestsLoadNothing) {
    // A COMPLETE event sent down the start path is dropped before it is stored, so the current
    // request stays null. The MAIN request below is stored but starts no load.
    dispatch(std::make_shared<NavigationEventParams>(EventType::COMPLETE, TargetType::GAME,
                                                     "cap1game1"));
    EXPECT_FALSE(navigator().isLoading());
    EXPECT_EQ(navigator().currentNavParam, nullptr);
    auto main = request(TargetType::MAIN);
    dispatch(main);
    EXPECT_FALSE(navigator().isLoading());
    EXPECT_EQ(navigator().currentNavParam, main);
}

TEST_F(NavigatorTest, EachTargetTypeLoadsItsScene) {
    const std::pair<TargetType, const char*> cases[] = {
        {TargetType::CAPITOL, "Interface_Capitol"},
        {TargetType::GAME_DIFICULTY, "DifficultySelector"},
        {TargetType::MOVIE, "VideoPlayer"},
    };
    for (const auto& [type, scene] : cases) {
        dispatch(request(type, "ignored"));
        // Ten frames cover the whole load and fade-out, which took nine in the first test. With
        // fewer, the next request could be refused as a second load.
        steps(10);
        EXPECT_EQ(engine.activeSceneName(), scene);
    }
}

TEST_F(NavigatorTest, ListenersOfAReplacedSceneHearNothing) {
    int heard = 0;
    NavigationEventSystem::getInstance().NavigationCompleteEvent.add(
        [&](std::shared_ptr<NavigationEventParams>) { ++heard; });
    NavigationEventSystem::getInstance().NavigationStartEvent.add(
        [&](std::shared_ptr<NavigationEventParams>) { ++heard; });
    dispatch(request(TargetType::CAPITOL));
    EXPECT_EQ(heard, 1) << "the start event reached it while its scene stood";
    // Completion is announced within these frames, but the counter stays at 1 because its
    // listeners went away with the Interface scene.
    steps(10);
    EXPECT_EQ(heard, 1);
    dispatch(request(TargetType::GAME, "cap1game1"));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(navigator().isLoading())
        << "the navigator registered again on the new scene's system";
}

TEST_F(NavigatorTest, WithoutATemplateTheSceneIsLoadedAtOnce) {
    Navigator::getInstance().setLoadingScreenTemplate<InterfaceTesting::FakeLoadingScreen>(
        eng::Template());
    log.clear();
    dispatch(request(TargetType::CAPITOL));
    EXPECT_FALSE(navigator().isLoading());
    // The request is already complete when the dispatch returns, while the scene itself becomes
    // active with the next frame.
    EXPECT_EQ(navigator().currentNavParam->type, EventType::COMPLETE);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning,
                             "The loading screen template is missing, loading Interface_Capitol "
                             "without a loading screen"));
    steps(1);
    EXPECT_EQ(engine.activeSceneName(), "Interface_Capitol");
}

TEST(MovieConfigTest, ConsumeTakesTheLastCreatedConfigurationOnce) {
    eng::Engine engine;
    EXPECT_EQ(MovieConfig::Consume(), nullptr);
    MovieConfig::Create("a.mp4", "", "", true, true, false, false, false,
                        MovieConfig::MovieType::NORMAL);
    // Replaces the first configuration, which nobody has consumed; there is no queue.
    MovieConfig::Create("logo.mp4", "VideoDownloader", "VideoDownloader", false, false, false,
                        false, true, MovieConfig::MovieType::STREAMING_ASSETS);
    auto c = MovieConfig::Consume();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->targetMovie, "logo.mp4");
    EXPECT_EQ(c->targetScene, "VideoDownloader");
    EXPECT_TRUE(c->isNonChapterVideo);
    EXPECT_EQ(c->type, MovieConfig::MovieType::STREAMING_ASSETS);
    // Consuming also clears the configuration, so a second call gets null.
    EXPECT_EQ(MovieConfig::Consume(), nullptr);
}

TEST(NavigatorCreation, LogsItsCreationOnce) {
    eng::Engine engine;
    // Has to exist before the first getInstance call, which creates the navigator and writes the
    // line counted below.
    eng::LogCapture log;
    Navigator::getInstance();
    Navigator::getInstance();
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Created Navigator instance!"), 1);
    EXPECT_NE(engine.findObject("NAVIGATION_EVENT_MANAGER"), nullptr);
}

}  // namespace
