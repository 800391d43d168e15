// The video player on real clips, headless: they play at their real speed, so each test
// steps frames until an event has come or ten seconds have passed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/paths.h"
#include "engine/render/surface.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_player.h"
#include "tests/engine/video/video_clips.h"
#include "tools/content-server/content_server_process.h"

namespace {

namespace fs = std::filesystem;
using eng::VideoEventType;
using ::testing::ElementsAre;

// Playback follows real time, but its events are delivered while the engine steps. The constructor
// records them in `events`, and the run helpers keep stepping until the wanted state appears. The
// clips are encoded once for the whole suite and shared by its tests.
class VideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/tavro-video-XXXXXX";
        content_ = mkdtemp(pattern);
        // The folder must exist before the first clip is made, as ffmpeg does not create missing
        // directories for its output.
        fs::create_directories(content_ / "StreamingAssets");
        video_test::makeClip(content_ / "StreamingAssets" / "short.mp4", 1.0);
        // Left half red, right half blue, 150 pixels wide: rows of 600 bytes are not a
        // multiple of libmpv's 64-byte alignment.
        video_test::makeClip(
            content_ / "halves.mp4", 0.5,
            "color=c=red:s=150x100:r=25,drawbox=x=75:y=0:w=75:h=100:c=blue:t=fill");
    }
    static void TearDownTestSuite() { fs::remove_all(content_); }

    VideoPlayerTest() {
        eng::platform::setContentRoot(content_);
        video.onVideoEvent.add([this](eng::VideoPlayer&, VideoEventType type, int code) {
            events.push_back(type);
            lastError = code;
        });
    }

    // Steps frames as the frame loop would, until `done` or ten seconds of wall time.
    template <class Done>
    bool runUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.step(0.016f);
            // The pause lets real time pass without spinning the processor. Engine time moves 16
            // ms for each step of roughly 4 ms, so the two clocks do not agree here, and waits are
            // measured on the steady clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        // Asking once more counts a condition that came true during the last step, even if the
        // deadline passed meanwhile.
        return done();
    }
    void runFor(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Being built on runUntil, this also stops after ten seconds, so a longer wait would be
        // cut short.
        runUntil([&] { return std::chrono::steady_clock::now() >= end; });
    }
    bool runUntilEvent(VideoEventType type) {
        // The search covers all events recorded so far, so one that has already come ends the wait
        // at once. To wait for another of the same type, clear `events` first or count them.
        return runUntil([&] { return std::count(events.begin(), events.end(), type) > 0; });
    }

    static fs::path content_;
    eng::Engine engine;
    eng::VideoPlayer& video = engine.createObject("Video").addComponent<eng::VideoPlayer>();
    std::vector<VideoEventType> events;
    int lastError = 0;
};

fs::path VideoPlayerTest::content_;

TEST_F(VideoPlayerTest, AShippedClipGetsReadyShowsItsFirstFrameAndFinishes) {
    auto& image = engine.createObject("Display").addComponent<eng::ui::RawImage>();
    video.setTargetImage(&image);
    video.open(eng::VideoSource::StreamingAssets, "short.mp4");
    EXPECT_EQ(video.source(), (content_ / "StreamingAssets" / "short.mp4").string());
    EXPECT_TRUE(events.empty()) << "events come from the frame loop, not from open()";

    ASSERT_TRUE(runUntilEvent(VideoEventType::FinishedPlaying));
    EXPECT_THAT(events, ElementsAre(VideoEventType::ReadyToPlay, VideoEventType::FirstFrameReady,
                                    VideoEventType::FinishedPlaying));
    // The clip has 25 frames a second, 40 ms each, so the tolerance of 60 ms is a frame and a
    // half.
    EXPECT_NEAR(video.durationMs(), 1000, 60);
    EXPECT_FALSE(video.isPlaying());
    ASSERT_NE(video.texture(), nullptr);
    EXPECT_EQ(image.texture(), video.texture());
    EXPECT_EQ(video.texture()->width(), 160);
    EXPECT_EQ(video.texture()->height(), 90);
}

TEST_F(VideoPlayerTest, FramesArriveOpaqueAndRowByRowWhateverTheWidth) {
    video.open(eng::VideoSource::PathOrAddress, (content_ / "halves.mp4").string());
    ASSERT_TRUE(runUntilEvent(VideoEventType::FirstFrameReady));
    eng::SurfacePtr pixels = video.texture()->view();
    // The first, middle and last rows are sampled because a wrong row length adds up. Rows of 600
    // bytes padded to 640 but read as 600 would slip by 40 bytes, or 10 pixels, with each row: row
    // 0 would still look right and the later ones would slant.
    for (int y : {0, 50, 99}) {
        const eng::Color left = eng::pixelAt(*pixels, 10, y);
        const eng::Color right = eng::pixelAt(*pixels, 140, y);
        // The limits are loose because the H.264 encoding with reduced colour resolution does not
        // bring back pure red and blue exactly.
        EXPECT_GT(left.r, 0.8f) << "row " << y;
        EXPECT_LT(left.b, 0.2f) << "row " << y;
        EXPECT_GT(right.b, 0.8f) << "row " << y;
        EXPECT_LT(right.r, 0.2f) << "row " << y;
        EXPECT_EQ(left.a, 1.0f);
    }
}

TEST_F(VideoPlayerTest, AFileThatCannotBePlayedIsAnErrorWithACode) {
    video.open(eng::VideoSource::StreamingAssets, "missing.mp4");
    ASSERT_TRUE(runUntilEvent(VideoEventType::Error));
    EXPECT_THAT(events, ElementsAre(VideoEventType::Error));
    // libmpv's error codes are negative, so any value below zero shows that a real code reached
    // the handler.
    EXPECT_LT(lastError, 0);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the player opens the file.
    std::ofstream(content_ / "not-a-video.mp4") << "plain text";
    // Without this the wait below would be satisfied by the first file's error.
    events.clear();
    video.open(eng::VideoSource::PathOrAddress, (content_ / "not-a-video.mp4").string());
    ASSERT_TRUE(runUntilEvent(VideoEventType::Error));
    // Neither file gave a picture, so this player has never had a texture.
    EXPECT_EQ(video.texture(), nullptr);
}

TEST_F(VideoPlayerTest, AnAddressIsStreamed) {
    content_server::ContentServerProcess server(content_ / "StreamingAssets");
    video.open(eng::VideoSource::PathOrAddress, server.url("short.mp4"));
    ASSERT_TRUE(runUntilEvent(VideoEventType::FirstFrameReady));
    EXPECT_NEAR(video.durationMs(), 1000, 60);
}

TEST_F(VideoPlayerTest, PauseSeekStopAndPlayAgainAfterTheEnd) {
    video.open(eng::VideoSource::StreamingAssets, "short.mp4");
    ASSERT_TRUE(runUntilEvent(VideoEventType::FirstFrameReady));
    EXPECT_TRUE(video.isPlaying());
    video.pause();
    EXPECT_FALSE(video.isPlaying());
    video.seek(600);
    // The target is reported straight after the seek, before any frame has been stepped.
    EXPECT_EQ(video.currentTimeMs(), 600);
    ASSERT_TRUE(runUntil([&] { return std::abs(video.currentTimeMs() - 600) <= 40; }));
    // A video still running would move about 200 ms in this time, far beyond the 40 ms allowed
    // below.
    runFor(0.2);
    EXPECT_NEAR(video.currentTimeMs(), 600, 40) << "paused: the position holds";

    video.play();
    ASSERT_TRUE(runUntilEvent(VideoEventType::FinishedPlaying));
    video.play();
    EXPECT_TRUE(video.isPlaying()) << "from the start again";
    // The end lies near 1000 ms, so a position under 500 shows that playback went back, and one
    // above 0 that it is moving again.
    ASSERT_TRUE(runUntil([&] { return video.currentTimeMs() > 0 && video.currentTimeMs() < 500; }));

    video.stop();
    EXPECT_FALSE(video.isPlaying());
    EXPECT_EQ(video.currentTimeMs(), 0);
}

TEST_F(VideoPlayerTest, AHandlerCanOpenTheNextVideoWhenOneEnds) {
    int opened = 0;
    video.onVideoEvent.add([&](eng::VideoPlayer& v, VideoEventType type, int) {
        // The second video finishes too and comes through this handler. The counter lets only the
        // first ending open another, otherwise the player would reopen the clip each time it
        // ended. It goes up only for FinishedPlaying, as the left side is tested first.
        if (type == VideoEventType::FinishedPlaying && opened++ == 0)
            v.open(eng::VideoSource::PathOrAddress, (content_ / "halves.mp4").string());
    });
    video.open(eng::VideoSource::StreamingAssets, "short.mp4");
    // Two endings are needed, so runUntilEvent, which is content with one, would return too early.
    ASSERT_TRUE(runUntil([&] {
        return std::count(events.begin(), events.end(), VideoEventType::FinishedPlaying) == 2;
    }));
    EXPECT_THAT(events,
                ElementsAre(VideoEventType::ReadyToPlay, VideoEventType::FirstFrameReady,
                            VideoEventType::FinishedPlaying, VideoEventType::ReadyToPlay,
                            VideoEventType::FirstFrameReady, VideoEventType::FinishedPlaying));
    EXPECT_EQ(video.texture()->width(), 150) << "the texture follows the new video's size";
    EXPECT_NEAR(video.durationMs(), 500, 60);
}

TEST_F(VideoPlayerTest, ClosingForgetsTheVideoButKeepsTheLastPicture) {
    video.open(eng::VideoSource::StreamingAssets, "short.mp4");
    ASSERT_TRUE(runUntilEvent(VideoEventType::FirstFrameReady));
    video.close();
    EXPECT_FALSE(video.isOpen());
    EXPECT_EQ(video.durationMs(), 0);
    EXPECT_FALSE(video.isPlaying());
    EXPECT_NE(video.texture(), nullptr);
    events.clear();
    // This outlasts the whole one-second clip, so if playback had gone on behind the closed
    // player, its FinishedPlaying would turn up here.
    runFor(1.2);
    EXPECT_TRUE(events.empty()) << "a closed video reports nothing more";
}

TEST_F(VideoPlayerTest, HoldsTheWallClockWhileOpeningOrPlayingOnly) {
    // The hold is seen through a free function and not through the player, so the test first makes
    // sure that nothing else holds the clock already.
    ASSERT_FALSE(eng::wallClockHeld());
    video.open(eng::VideoSource::StreamingAssets, "short.mp4");
    // No frame has been stepped yet, so open() itself must take the hold.
    EXPECT_TRUE(eng::wallClockHeld()) << "opening runs in real time";
    ASSERT_TRUE(runUntilEvent(VideoEventType::FirstFrameReady));
    EXPECT_TRUE(eng::wallClockHeld());
    video.pause();
    EXPECT_FALSE(eng::wallClockHeld());
    video.play();
    EXPECT_TRUE(eng::wallClockHeld());
    ASSERT_TRUE(runUntilEvent(VideoEventType::FinishedPlaying));
    EXPECT_FALSE(eng::wallClockHeld()) << "the last picture stays without a clock";
    video.play();
    EXPECT_TRUE(eng::wallClockHeld()) << "from the start again";
    video.close();
    EXPECT_FALSE(eng::wallClockHeld());

    video.open(eng::VideoSource::StreamingAssets, "missing.mp4");
    ASSERT_TRUE(runUntilEvent(VideoEventType::Error));
    EXPECT_FALSE(eng::wallClockHeld()) << "a video that failed waits for nothing";
    // A failed open does not use up the player: opening a good clip afterwards takes the hold
    // again.
    video.open(eng::VideoSource::StreamingAssets, "short.mp4");
    EXPECT_TRUE(eng::wallClockHeld());
    // The step gives the engine a frame to complete the removal before the check. `video` refers
    // to the destroyed component from here on and must not be used again.
    engine.destroy(video.object());
    engine.step(0.016f);
    EXPECT_FALSE(eng::wallClockHeld()) << "a destroyed player lets go";
}

}  // namespace
