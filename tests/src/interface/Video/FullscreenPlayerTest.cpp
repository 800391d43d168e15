// The "VideoPlayer" scene on real clips: what each kind of video shows, where it leads,
// the skip keys, the stored and streamed paths, seeking, and its failures.

#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include <SDL.h>

#include "src/interface/Events/NavigationEventParams.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/ProductConfig.h"
#include "src/interface/data/SaveDataManager.h"
#include "tests/src/interface/Video/player_test_support.h"
#include "tools/content-server/content_server_process.h"

namespace {

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::ActionType;
using InterfacePlayList::InterfaceAction;
using PlayerTesting::fs::path;
using Type = MovieConfig::MovieType;

// Screen points of the scene's controls (1280 x 720).
constexpr eng::Vec2 BACK{110, 610};
// A tap reaches whatever control lies under the point, so these values have to follow the layout
// in the scene file. Tapping the point of a hidden control is also useful: it must do nothing.
constexpr eng::Vec2 SKIP{1170, 610};
constexpr eng::Vec2 RESTART{140, 140};
constexpr eng::Vec2 CONTINUE{1140, 140};

// The base fixture binds the in-memory settings with stored videos switched on, so a NORMAL clip
// plays from the data folder unless a test changes the setting or the file is not there.
class FullscreenPlayerTest : public PlayerTesting::PlayerTest {
protected:
    // Chapter 1: two lesson parts around a game intro and its game, with a placeholder.
    void bookOfOneChapter(int at) {
        // The positions matter to the tests: 0 is the first part, 1 the intro, 2 the game, 3 the
        // placeholder and 4 the second part. With the outro resting on 3, restart steps back to 2
        // and continue goes on to 4.
        ActionList::AddCapitol({{ActionType::MOVIE, "cap1part1", ActionSubType::PART},
                                {ActionType::MOVIE, "cap1intro1", ActionSubType::GAME_INTRO},
                                {ActionType::GAME, "cap1game1", ActionSubType::NONE},
                                {ActionType::NONE, "", ActionSubType::NONE},
                                {ActionType::MOVIE, "cap1part2", ActionSubType::PART}});
        // The playlist is static state outside the fixture, so the chapter and the position are
        // set here before a test starts an entry or opens an outro.
        ActionList::currentChapterIndex = 0;
        ActionList::currentChapter()->currentIndex = at;
    }
    // The configuration's video, through the navigator and its loading screen.
    void request() {
        // The navigator turns down a load while another is under way, so an earlier loading screen
        // has to go first. A failed ASSERT in this helper leaves the helper, not the test, which
        // is why callers go on to assert playing() themselves.
        ASSERT_TRUE(runUntil([] { return !navigator().isLoading(); }));
        ASSERT_TRUE(navigator().LoadLevel("VideoPlayer"));
        // The scene becomes active while the loading screen is still fading, so this alone does
        // not mean that the video is ready or that the controls react; playing() waits for that.
        ASSERT_TRUE(inScene("VideoPlayer"));
    }
    // Needs an open player scene, because neither the player nor its video is checked for null. It
    // tells which video was chosen, even before that video is ready to play.
    std::string source() const { return player()->video->source(); }
    bool loadRequested(const std::string& scene) const {
        // The captured log grows until it is cleared. The match has to be on the whole message,
        // since "Loading:Interface" is also the start of "Loading:Interface_Capitol" and one test
        // expects the second without the first.
        return log.contains(eng::LogLevel::Info, "Loading:" + scene);
    }
};

TEST_F(FullscreenPlayerTest, TheLogoShowsNoButtonsAndLeadsToTheDownloaderWithoutALoadingScreen) {
    // The configuration is used up by the player that reads it, so it is created before the scene
    // is requested, and a further video needs a new one. The second and third arguments are the
    // scene that follows and the scene that back leads to; here they are equal, which leaves back
    // without a purpose.
    MovieConfig::Create("logo.mp4", "VideoDownloader", "VideoDownloader", false, false, false,
                        false, true, Type::STREAMING_ASSETS);
    request();
    ASSERT_TRUE(playing());
    auto* p = player();
    // A STREAMING_ASSETS clip comes from the content folder even though a copy with the same name
    // lies in the data folder.
    EXPECT_EQ(source(), (content_ / "StreamingAssets" / "logo.mp4").string());
    EXPECT_FALSE(shown(p->backButton.get())) << "its previous scene is its target";
    EXPECT_FALSE(shown(p->skipButton.get())) << "not skipable";
    EXPECT_FALSE(shown(p->buttonFrame.get()));
    EXPECT_FALSE(shown(p->continueButton.get()));
    EXPECT_EQ(p->display->color(), eng::Color::white());
    key(SDLK_ESCAPE);
    EXPECT_EQ(engine.activeSceneName(), "VideoPlayer") << "no skip key on a logo";

    // Cleared before the wait, because the logo ends and changes the scene inside it.
    log.clear();
    ASSERT_TRUE(inScene("VideoDownloader"));
    EXPECT_FALSE(loadRequested("VideoDownloader"));
    // A load through the navigator is still marked as loading when its scene becomes active, so
    // false at this moment shows that the change went past it.
    EXPECT_FALSE(navigator().isLoading());
}

TEST_F(FullscreenPlayerTest, ALessonPartShowsTheControlBarAndTheGameIntroAfterItDoesNot) {
    bookOfOneChapter(0);
    // Starting the entry makes the configuration and requests the player scene by itself, so this
    // test needs neither Create nor request().
    ActionList::currentChapter()->ProccessAction(false);
    ASSERT_TRUE(inScene("VideoPlayer"));
    ASSERT_TRUE(playing());
    auto* p = player();
    EXPECT_EQ(source(), data_.string() + "/cap1part1.mp4");
    EXPECT_TRUE(shown(p->buttonFrame.get()));
    EXPECT_TRUE(shown(p->pauseButton.get())) << "playing";
    EXPECT_FALSE(shown(p->playButton.get()));
    EXPECT_TRUE(shown(p->backButton.get()));
    EXPECT_TRUE(shown(p->skipButton.get()));
    EXPECT_FALSE(shown(p->restartButton.get()));

    // At its end the playlist moves on, and the open player takes the intro.
    ASSERT_TRUE(runUntil([&] { return source() == data_.string() + "/cap1intro1.mp4"; }));
    // The end of the part moved the position from 0 to 1. The intro's source is set at once, so
    // the checks below do not wait for its clip to be ready.
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
    // The pointer taken during the lesson is still valid because the same player goes on with the
    // next entry; a reload of the scene would leave it dangling.
    EXPECT_FALSE(shown(p->buttonFrame.get()));
    EXPECT_TRUE(shown(p->skipButton.get()));
    EXPECT_EQ(player(), p) << "no scene change";

    ASSERT_TRUE(inScene("cap1game1")) << "the intro leads to its game";
}

// The parents' page counts what was watched: a lesson part and a game intro played to their
// end each write a line with their length; an outro, played to its end, writes none.
TEST_F(FullscreenPlayerTest, ChapterVideosPlayedToTheirEndAreRecordedAndOutrosAreNot) {
    // Reads the file afresh at each call. A file that does not exist yet gives an empty list,
    // while a line that is not valid JSON throws and fails the test.
    auto lines = [&] {
        std::vector<nlohmann::json> out;
        std::ifstream in(data_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    };
    bookOfOneChapter(0);
    ActionList::currentChapter()->ProccessAction(false);
    ASSERT_TRUE(inScene("VideoPlayer"));
    ASSERT_TRUE(playing());
    // One wait covers both videos: two clips of 1.5 seconds and the loading of the game fit into
    // the ten seconds that runUntil allows.
    ASSERT_TRUE(inScene("cap1game1"));
    auto watched = lines();
    ASSERT_EQ(watched.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(watched[i]["event"], "videoWatched");
        EXPECT_EQ(watched[i]["entries"]["video"], i == 0 ? "cap1part1" : "cap1intro1");
        // The clip lasts 1.5 seconds, so a recorded length from 1.39 to 1.61 is accepted.
        EXPECT_NEAR(watched[i]["entries"]["seconds"].get<double>(), CLIP_SECONDS, 0.11);
    }

    MovieConfig::Create("c1o1g.mp4", "Interface_Capitol", "", true, true, false, true, false,
                        Type::NORMAL);
    request();
    ASSERT_TRUE(playing());
    // Past its end, in wall time as the clip plays.
    const auto past = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    // Frames have to be stepped during the wait, since a plain sleep would give the player no
    // chance to notice the end of the clip. The deadline lies about a second past that end, and
    // the result is ignored because the condition is just the clock.
    runUntil([&] { return std::chrono::steady_clock::now() > past; });
    EXPECT_EQ(source(), data_.string() + "/c1o1g.mp4") << "the outro waits at its end";
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(FullscreenPlayerTest, AnOutroShowsRestartAndContinueInsteadOfBackAndSkip) {
    bookOfOneChapter(3);  // the game has ended: the playlist rests on the entry after it
    MovieConfig::Create("c1o1g.mp4", "Interface_Capitol", "", true, true, false, true, false,
                        Type::NORMAL);
    request();
    ASSERT_TRUE(playing());
    auto* p = player();
    EXPECT_FALSE(shown(p->backButton.get()));
    EXPECT_FALSE(shown(p->skipButton.get()));
    EXPECT_TRUE(shown(p->restartButton.get()));
    EXPECT_TRUE(shown(p->continueButton.get()));
    // The skip button is hidden here, so this tap must not use up the player's one action; if it
    // did, the restart below would be refused.
    tap(SKIP);
    tap(RESTART);
    // Restart steps back from the placeholder at 3 to the game at 2, within the frame of the tap.
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
    EXPECT_TRUE(loadRequested("cap1game1")) << "restart replays the game";
    // The player is still on screen while the game loads. If this second press counted, it would
    // move the position on from 2.
    tap(CONTINUE);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2) << "one action only";
    ASSERT_TRUE(inScene("cap1game1"));
}

TEST_F(FullscreenPlayerTest, ContinueAfterAnOutroGoesOnFromItsPlaylistPosition) {
    bookOfOneChapter(3);
    MovieConfig::Create("c1o1g.mp4", "Interface_Capitol", "", true, true, false, true, false,
                        Type::NORMAL);
    request();
    ASSERT_TRUE(playing());
    tap(CONTINUE);
    // Position 3 holds the placeholder, which has nothing to play, so continue steps to 4 and the
    // open player takes that lesson at once.
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 4);
    EXPECT_EQ(source(), data_.string() + "/cap1part2.mp4");
    EXPECT_TRUE(shown(player()->buttonFrame.get())) << "the lesson part's control bar";
}

// The entry the outro rests on is a lesson part that has not played: the outro waits at its
// end, and a skip key that ends it early leaves restart and continue working.
TEST_F(FullscreenPlayerTest, ASkipKeyOnAnOutroThatWaitsKeepsItsRestartAndContinue) {
    bookOfOneChapter(4);
    MovieConfig::Create("c1o1g.mp4", "Interface_Capitol", "", true, true, false, true, false,
                        Type::NORMAL);
    request();
    ASSERT_TRUE(playing());
    // A skip key is ignored until this flag is set, so without the check the test could pass with
    // a key that had no effect at all.
    ASSERT_TRUE(player()->sceneLoadFinished);
    key(SDLK_ESCAPE);
    EXPECT_EQ(source(), data_.string() + "/c1o1g.mp4") << "the outro waits";
    EXPECT_FALSE(navigator().isLoading());
    tap(CONTINUE);
    EXPECT_EQ(source(), data_.string() + "/cap1part2.mp4");
    // The position stays at 4 because the part resting there had not been played. From the
    // placeholder at 3, the same button moves one entry on.
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 4);
}

TEST_F(FullscreenPlayerTest, SkipKeysActOnceAndOnlyAfterTheLoadingScreenHasGone) {
    // Streamed, so that the intro after the lesson takes a while to arrive.
    content_server::ContentServerProcess server(
        clips_, {"--prefix", "/stream/", "--delay", "cap1intro1.mp4=1500"});
    engine.createObject("CONFIG_DEBUG").addComponent<ProductConfig>().STREAMING_URL_BASE =
        server.url("stream");
    // The same clips also lie in the data folder, so this setting is what sends the player to the
    // server.
    settings.offlineVideo = false;
    bookOfOneChapter(0);
    MovieConfig::Create("cap1part1.mp4", "", "", true, true, true, false, false, Type::NORMAL);
    // request() is not used because it steps frames; the loading screen has to be found and held
    // before the first of them.
    ASSERT_TRUE(navigator().LoadLevel("VideoPlayer"));
    // The loading screen stays over the player until its video is ready, however long that
    // takes on a slow machine.
    auto* loading = engine.findObjectOfType<InterfaceTesting::FakeLoadingScreen>();
    ASSERT_NE(loading, nullptr);
    loading->held = true;
    // Waits for the moment when the video is ready and the loading screen is the one thing left
    // that can block the key.
    ASSERT_TRUE(runUntil([&] {
        auto* p = player();
        return p && p->mediaPlayer && navigator().isLoading();
    }));
    key(SDLK_RETURN);
    EXPECT_EQ(source(), server.url("stream") + "/cap1part1.mp4");
    EXPECT_FALSE(player()->sceneLoadFinished);

    loading->held = false;
    ASSERT_TRUE(runUntil([&] { return !navigator().isLoading(); }));
    EXPECT_TRUE(player()->sceneLoadFinished);
    // With the screen gone the same kind of key counts: the position goes from 0 to 1 and the
    // intro becomes the source, though its data is still held back.
    key(SDLK_ESCAPE);
    EXPECT_EQ(source(), server.url("stream") + "/cap1intro1.mp4") << "like the end of the video";
    // If either key counted while the intro is on its way, the position would go from 1 to 2 and
    // the game would open without the intro.
    key(SDLK_ESCAPE);
    key(SDLK_RETURN);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1) << "the intro is not there yet";

    // Once the intro is ready the keys count again, so the player's one action is renewed for the
    // new video.
    ASSERT_TRUE(playing());
    key(SDLK_ESCAPE);
    ASSERT_TRUE(inScene("cap1game1"));
}

TEST_F(FullscreenPlayerTest, StoredVideosComeFromTheDataFolderStreamedOnesFromTheServer) {
    content_server::ContentServerProcess server(clips_, {"--prefix", "/stream/"});
    auto& config = engine.createObject("CONFIG_DEBUG").addComponent<ProductConfig>();
    config.STREAMING_URL_BASE = server.url("stream");

    settings.offlineVideo = false;
    MovieConfig::Create("cap1part2.mp4", "Interface", "Interface", true, true, false, false, true,
                        Type::NORMAL);
    request();
    ASSERT_TRUE(playing());
    EXPECT_EQ(source(), server.url("stream") + "/cap1part2.mp4");

    // Changed before the configuration is read, because that is when the player picks between
    // server and data folder.
    settings.offlineVideo = true;
    MovieConfig::Create("cap1part2.mp4", "Interface", "Interface", true, true, false, false, true,
                        Type::NORMAL);
    // Hands the new configuration to the open player, which switches videos without a change of
    // scene.
    player()->GetConfig();
    ASSERT_TRUE(playing());
    EXPECT_EQ(source(), data_.string() + "/cap1part2.mp4");
}

// Storage switched on in the settings downloads the lessons only at the next start.
TEST_F(FullscreenPlayerTest, WithStorageOnALessonNotYetOnTheDeviceIsStreamed) {
    content_server::ContentServerProcess server(clips_, {"--prefix", "/stream/"});
    auto& config = engine.createObject("CONFIG_DEBUG").addComponent<ProductConfig>();
    config.STREAMING_URL_BASE = server.url("stream");
    PlayerTesting::fs::remove(data_ / "cap1part2.mp4");
    PlayerTesting::fs::remove(data_ / "cap1part1.mp4");
    // The clip of that name had to be removed first, as it would stand in the way of the
    // directory. An entry that merely exists must not count as a stored video.
    PlayerTesting::fs::create_directory(data_ / "cap1part1.mp4");  // not a file to play

    settings.offlineVideo = true;
    for (const char* lesson : {"cap1part2.mp4", "cap1part1.mp4"}) {
        MovieConfig::Create(lesson, "Interface", "Interface", true, true, false, false, true,
                            Type::NORMAL);
        // The first lesson opens the player scene; the second finds it open and is taken over
        // there.
        if (player()) {
            player()->GetConfig();
        } else {
            request();
        }
        ASSERT_TRUE(playing()) << lesson;
        EXPECT_EQ(source(), server.url("stream") + "/" + lesson);
    }
    MovieConfig::Create("cap1intro1.mp4", "Interface", "Interface", true, true, false, false, true,
                        Type::NORMAL);
    player()->GetConfig();
    ASSERT_TRUE(playing());
    EXPECT_EQ(source(), data_.string() + "/cap1intro1.mp4") << "a stored lesson stays local";
    // Falling back to the server is a normal choice, so it must not be logged as an error.
    EXPECT_THAT(log.texts(eng::LogLevel::Error), ::testing::IsEmpty());
}

TEST_F(FullscreenPlayerTest, DraggingTheSeekBarPausesAtTheDropAndPlaysOnOnRelease) {
    MovieConfig::Create("cap1part1.mp4", "Interface", "Interface", true, true, true, false, true,
                        Type::NORMAL);
    request();
    ASSERT_TRUE(playing());
    auto* p = player();
    eng::ui::Slider& bar = *p->seekBar;
    // The bar counts in milliseconds: a clip of 1.5 seconds gives about 1500, and 1440 to 1560 is
    // accepted.
    EXPECT_NEAR(bar.maxValue(), CLIP_SECONDS * 1000, 60);

    // The seek bar runs from x 506 to 800 at y 636: press on it, drag to three quarters
    // and hold there.
    const float target = 0.75f * bar.maxValue();
    const eng::Vec2 drop{506 + 0.75f * 294, 636};
    // Press, move and release are sent in separate frames, unlike in tap(), so that the held state
    // can be looked at. The press at 520 lies near the start of the bar, at about 71 ms, so
    // reaching the target depends on the move.
    pump.inject(eng::InputEvent::pointerDown({520, 636}));
    frame();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "should start seeking!"));
    EXPECT_TRUE(p->seeking);
    pump.inject(eng::InputEvent::pointerMove(drop));
    frame();
    ASSERT_TRUE(runUntil([&] {
        return !p->mediaPlayer->isPlaying() &&
               std::abs(p->mediaPlayer->currentTimeMs() - target) < 50;
    }));
    // The clip runs in wall time. If it were still playing it would move on by 300 ms, far beyond
    // the tolerance of 50, and from 1125 it would not yet have reached its end.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    frame();
    EXPECT_FALSE(p->mediaPlayer->isPlaying()) << "held: paused";
    EXPECT_NEAR(p->mediaPlayer->currentTimeMs(), target, 50);

    // Released at the drop point, so that the release itself does not ask for a different
    // position.
    pump.inject(eng::InputEvent::pointerUp(drop));
    frame();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "should stop seeking!"));
    EXPECT_FALSE(p->seeking);
    EXPECT_TRUE(p->mediaPlayer->isPlaying());
    // About 1225 ms, which still leaves some 275 ms before the end of the clip, where the player
    // would leave this video.
    ASSERT_TRUE(runUntil([&] { return p->mediaPlayer->currentTimeMs() > target + 100; }))
        << "plays on from the dropped position";
}

TEST_F(FullscreenPlayerTest, TheVolumeSliderShowsAndWritesTheMovieVolume) {
    settings.movieVolume = 0.4f;
    MovieConfig::Create("cap1part1.mp4", "Interface", "Interface", true, true, true, false, true,
                        Type::NORMAL);
    request();
    ASSERT_TRUE(playing());
    auto* p = player();
    EXPECT_FLOAT_EQ(p->volumeSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(p->mediaPlayer->volume(), 0.4f);
    // Setting the value informs its listeners at once, so both the stored setting and the running
    // video are checked without stepping a frame.
    p->volumeSlider->setValue(0.8f);
    EXPECT_FLOAT_EQ(settings.movieVolume, 0.8f);
    EXPECT_FLOAT_EQ(p->mediaPlayer->volume(), 0.8f);
}

TEST_F(FullscreenPlayerTest, BackLeadsToTheChapterScreenOrThePreviousScene) {
    bookOfOneChapter(0);
    // With no previous scene given, back goes to the chapter screen.
    MovieConfig::Create("cap1part1.mp4", "", "", true, true, true, false, false, Type::NORMAL);
    request();
    ASSERT_TRUE(playing());
    tap(BACK);
    ASSERT_TRUE(inScene("Interface_Capitol"));

    MovieConfig::Create("intro.mp4", "Interface", "Interface_Capitol", true, true, false, false,
                        true, Type::STREAMING_ASSETS);
    request();
    ASSERT_TRUE(playing());
    EXPECT_TRUE(shown(player()->backButton.get())) << "its previous scene differs from its target";
    // The first half of the test already went to the chapter screen. A message left from that
    // would satisfy the check below without the second press of back.
    log.clear();
    tap(BACK);
    tap(SKIP);
    EXPECT_TRUE(loadRequested("Interface_Capitol"));
    EXPECT_FALSE(loadRequested("Interface")) << "the skip came after the one action";
}

TEST_F(FullscreenPlayerTest, ActionsAreRefusedWhileTheNavigatorIsLoading) {
    MovieConfig::Create("intro.mp4", "Interface", "Interface_Capitol", true, true, false, false,
                        true, Type::STREAMING_ASSETS);
    request();
    ASSERT_TRUE(playing());
    ASSERT_TRUE(navigator().LoadLevel("Interface"));  // somebody else's load is under way
    tap(BACK);
    // If the refused press had cleared this flag, the buttons would stay dead should the other
    // load come to nothing.
    EXPECT_TRUE(player()->canClick) << "the press was ignored, not used up";
}

TEST_F(FullscreenPlayerTest, WithoutAConfigurationThePlayerReturnsToTheMenu) {
    request();
    // One more frame lets the new player look for its configuration and log the error, while the
    // loading screen is still up.
    frame();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error,
                             "No MovieConfig was found, it was either already consumed, or never "
                             "created!"));
    EXPECT_TRUE(navigator().isLoading()) << "the loading screen is still fading out";
    ASSERT_TRUE(inScene("Interface")) << "the return waited for it";
    EXPECT_TRUE(loadRequested("Interface"));
    // This warning would mean that the player asked too early. The navigator would have turned the
    // request down, and the player would be left on an empty scene.
    EXPECT_FALSE(log.contains(eng::LogLevel::Warning,
                              "Could not load level Interface, because level: VideoPlayer is "
                              "already loading."));
}

TEST_F(FullscreenPlayerTest, AVideoThatCannotPlayReturnsToTheMenuWithItsErrorCode) {
    // Not on the device, so streamed, from an address where nothing listens.
    auto& config = engine.createObject("CONFIG_DEBUG").addComponent<ProductConfig>();
    config.STREAMING_URL_BASE = "http://127.0.0.1:9/stream";
    MovieConfig::Create("missing.mp4", "Interface_Capitol", "", true, true, false, false, false,
                        Type::NORMAL);
    request();
    ASSERT_TRUE(runUntil([&] { return !log.texts(eng::LogLevel::Error).empty(); }));
    // Exactly one error is expected, so a second try at the same video would fail here. The code
    // in the message is negative.
    EXPECT_THAT(log.texts(eng::LogLevel::Error),
                ::testing::ElementsAre(::testing::StartsWith("Error playing video:-")));
    // Checked before the wait for the menu, because the player goes away with its scene.
    EXPECT_EQ(player()->display->color(), eng::Color::black());
    // The menu is the way out of a failed video, even though the configuration names the chapter
    // screen as the scene that follows.
    ASSERT_TRUE(inScene("Interface"));
}

// A game's outro that cannot play leads to the chapter page, as its continue would, and
// the player does not open it again; the game's end had moved the playlist past the game.
TEST_F(FullscreenPlayerTest, AnOutroThatCannotPlayLeadsToTheChapterPage) {
    bookOfOneChapter(3);
    std::string unreachable;  // a port that nobody listens on any more
    {
        // The server ends with this block, and its address, kept in the string outside, then leads
        // nowhere.
        const content_server::ContentServerProcess gone(clips_);
        unreachable = gone.url("stream");
    }
    engine.createObject("CONFIG_DEBUG").addComponent<ProductConfig>().STREAMING_URL_BASE =
        unreachable;
    // This clip is not among the generated ones, so it is missing from the data folder and the
    // player turns to the dead address despite the stored-video setting.
    MovieConfig::Create("c1o1b.mp4", "Interface_Capitol", "", true, true, false, true, false,
                        Type::NORMAL);
    request();
    ASSERT_TRUE(inScene("Interface_Capitol"));
    EXPECT_THAT(log.texts(eng::LogLevel::Error),
                ::testing::ElementsAre(::testing::StartsWith("Error playing video:-")));
    EXPECT_FALSE(loadRequested("Interface"));
    // The chapter page is shared by its callers, so the parameter passed along is checked too, not
    // just the name of the scene.
    EXPECT_EQ(navigator().currentNavParam->targetType,
              Events::NavigationEventParams::NavigationTargetType::CAPITOL);
    // The failure does not move the playlist: it stays on the placeholder at 3, where the end of
    // the game had left it.
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 3);
}

TEST_F(FullscreenPlayerTest, StopUnloadsAndPlayLoadsTheVideoAgain) {
    MovieConfig::Create("cap1part1.mp4", "Interface", "Interface", true, true, true, false, true,
                        Type::NORMAL);
    request();
    ASSERT_TRUE(playing());
    auto* p = player();
    p->Pause();
    EXPECT_TRUE(shown(p->playButton.get()));
    EXPECT_FALSE(shown(p->pauseButton.get()));
    p->Stop();
    // With the media player gone, playing() further down has to wait for a real reload and cannot
    // succeed on the old one.
    EXPECT_FALSE(p->mediaPlayer);
    EXPECT_EQ(p->display->color(), eng::Color::black());
    EXPECT_EQ(p->seekBar->maxValue(), 0);
    // No new configuration is created: the player still knows its video after a stop and loads it
    // again from there.
    p->Play();
    ASSERT_TRUE(playing());
    EXPECT_TRUE(shown(p->pauseButton.get()));
}

// Runs the player scene directly, with no navigator, no settings bound by the fixture and no
// configuration made by a test.
class StartedOnItsOwn : public PlayerTesting::PlayerTest {
protected:
    StartedOnItsOwn() : PlayerTest(false) {
        // The base constructor sets this static flag to false, so it has to be switched on
        // afterwards, here in the body. The next fixture resets it in the same way, which keeps it
        // from reaching other tests.
        TavroUtils::Interface::Video::FullscreenPlayer::isDebug = true;
    }
};

TEST_F(StartedOnItsOwn, ThePlayerBindsTheSettingsStoreAndPlaysATestLesson) {
    // Loads the scene in place, past the navigator and its loading screen; the frame after it lets
    // the player start and set itself up.
    ASSERT_TRUE(engine.loadSceneNow("VideoPlayer"));
    frame();
    auto* p = player();
    // Compares addresses: the player has to bind the one shared store itself, not a copy of it.
    EXPECT_EQ(TavroUtils::Data::SettingsFactory::Settings(),
              &TavroUtils::Interface::Data::SaveDataManager::getInstance());
    // No test created this configuration, so the player must have made it, and its fields are read
    // below just after this check.
    ASSERT_NE(p->config, nullptr);
    EXPECT_EQ(p->config->targetMovie, "cap1part2.mp4");
    EXPECT_EQ(p->config->targetScene, "Interface");
    EXPECT_TRUE(shown(p->buttonFrame.get()));
    EXPECT_TRUE(shown(p->restartButton.get()));
    EXPECT_FALSE(shown(p->backButton.get()));
    EXPECT_FALSE(shown(p->skipButton.get()));
}

}  // namespace
