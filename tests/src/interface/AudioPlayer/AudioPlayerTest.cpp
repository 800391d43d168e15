// The song player "AudioPlayer" as the book has it, played through the pointer: the song
// plays at once at the stored movie volume, stop and play start it again, the seek bar moves
// it on release (a paused song stays paused), the end of the song, the volume slider, and
// back to the chapter screen with the song released.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/AudioPlayer/AudioPlayer.h"
#include "tests/src/data/MemorySettings.h"
#include "tests/src/interface/book_scene_fixture.h"

namespace {

using TavroUtils::Interface::AudioPlayer;

// Drives the player scene through its own controls and checks what comes of it. Each test taps or
// drags on the bar, lets time pass with run(), then reads three things: the player's sound, the
// sliders, and which objects can be found. The scene and the test share the settings object and
// the static song number, so a test can change either before the next open() or Play. The sound is
// null after Stop and at the end of the song, so tests check it before they use it.
class AudioPlayerTest : public InterfaceTesting::BookSceneFixture {
protected:
    AudioPlayerTest() : BookSceneFixture("AudioPlayer") {
        settings.movieVolume = 0.4f;
        // The factory gets this very object: tests change movieVolume here while the scene is open
        // and read back what the slider stored.
        TavroUtils::Data::SettingsFactory::setSettingsReference(settings);
    }

    AudioPlayer& player() { return *object("Player").getComponent<AudioPlayer>(); }
    eng::ui::Slider& slider(const char* name) {
        return *object(std::string("Canvas/Bar/") + name).getComponent<eng::ui::Slider>();
    }
    // Relies on findObject giving null for a control that is not showing, as Play and Pause take
    // turns.
    bool shown(const std::string& path) { return engine().findObject(path) != nullptr; }
    bool playShown() { return shown("Canvas/Bar/Play"); }
    bool pauseShown() { return shown("Canvas/Bar/Pause"); }
    // Dereferences the sound, so call it only while there is one: not after Stop or the end of the
    // song.
    float position() { return player().sound->Position(); }
    // A screen point along the bar `name` at `fraction` of its length.
    eng::Vec2 along(const char* name, float fraction) {
        const eng::Rect bar = object(std::string("Canvas/Bar/") + name)
                                  .getComponent<eng::ui::RectTransform>()
                                  ->screenRect();
        // A bar from x = 100 that is 400 wide gives x = 400 at fraction 0.75; half the height
        // keeps the point on the bar.
        return {bar.x + bar.width * fraction, bar.y + bar.height / 2};
    }

    DataTesting::MemorySettings settings;
};

TEST_F(AudioPlayerTest, TheSongPlaysAtOnceAtTheStoredVolumeWithTheBarOverItsLength) {
    // An ASSERT, because the lines below dereference the sound.
    ASSERT_TRUE(player().sound);
    EXPECT_TRUE(player().sound->isPlaying());
    EXPECT_EQ(player().sound->Name(), "cap1");
    EXPECT_FLOAT_EQ(player().sound->ActualVolume(), 0.4f);
    EXPECT_FLOAT_EQ(slider("Volume").value(), 0.4f);
    EXPECT_FLOAT_EQ(slider("Seek").minValue(), 0);
    EXPECT_FLOAT_EQ(slider("Seek").maxValue(), player().mainClip->Length());
    // Over 5 seconds, the song cannot end during the short runs of these tests, even after the
    // seek bar has been dragged to 0.6 of it.
    EXPECT_GT(slider("Seek").maxValue(), 5);
    EXPECT_TRUE(pauseShown());
    EXPECT_FALSE(playShown());
    EXPECT_TRUE(shown("Pictures/Song1"));
    EXPECT_FALSE(shown("Missing"));
    run(2);
    // The bar counts in seconds, since its maximum is the clip's length; the expected value is one
    // frame past the 2 seconds run.
    EXPECT_NEAR(slider("Seek").value(), 2 + STEP, 0.05);
}

TEST_F(AudioPlayerTest, TheSongNumberChoosesTheSongAndItsPicture) {
    // The number is static and outlives the scene, so it is set first and open() then shows the
    // screen for it.
    AudioPlayer::globalIndex = 4;
    open();
    EXPECT_EQ(player().sound->Name(), "cap4");
    EXPECT_TRUE(shown("Pictures/Song4"));
    EXPECT_FALSE(shown("Pictures/Song1"));
}

// A song number the book has no song for shows no other song's picture or title and no
// control that would do nothing: only a notice, and back, which still leaves.
TEST_F(AudioPlayerTest, ASongNumberOfNoSongShowsANoticeInsteadOfAnotherSongAndItsControls) {
    // 0 and 7 lie just outside the valid 1 to 6; 9 and -1 lie further out on either side.
    const struct {
        int song;
        const char* error;
    } cases[] = {{0, "There is no song 0 in the book: its songs are 1 to 6"},
                 {7, "There is no song 7 in the book: its songs are 1 to 6"},
                 {9, "There is no song 9 in the book: its songs are 1 to 6"},
                 {-1, "There is no song -1 in the book: its songs are 1 to 6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.song);
        AudioPlayer::globalIndex = c.song;
        // Cleared before open(), so the exact comparison below sees this case's messages alone.
        log.clear();
        open();
        // Half a second of frames would show an error that is logged again on each frame: the list
        // must hold it just once.
        run(0.5f);
        EXPECT_EQ(log.texts(eng::LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_FALSE(player().sound);
        for (int n = 1; n <= 6; ++n) EXPECT_FALSE(shown("Pictures/Song" + std::to_string(n))) << n;
        for (const char* control : {"Play", "Pause", "Stop", "Seek", "Volume"})
            EXPECT_FALSE(shown(std::string("Canvas/Bar/") + control)) << control;
        EXPECT_TRUE(shown("Missing"));
        EXPECT_TRUE(shown("Back"));
    }
    // The screen of the last case, song -1, is still open here.
    tap("Back");
    run(1);
    EXPECT_EQ(engine().activeSceneName(), "Interface_Capitol");
}

TEST_F(AudioPlayerTest, StopThenPlayStartsFromTheBeginningAtTheStoredVolume) {
    run(2);
    tap("Canvas/Bar/Stop");
    EXPECT_FALSE(player().sound);
    EXPECT_TRUE(playShown());
    EXPECT_FALSE(pauseShown());
    EXPECT_FLOAT_EQ(slider("Seek").value(), 0);
    // The video player changed the shared volume meanwhile.
    settings.movieVolume = 0.25f;
    // The stored volume is now 0.25 while the song began at 0.4, so the checks below pass only if
    // Play reads the settings again.
    tap("Canvas/Bar/Play");
    ASSERT_TRUE(player().sound);
    // The song was stopped about 2 seconds in, so a position under 0.1 means a restart, not a
    // resume.
    EXPECT_LT(position(), 0.1f);
    EXPECT_FLOAT_EQ(slider("Volume").value(), 0.25f);
    EXPECT_FLOAT_EQ(player().sound->ActualVolume(), 0.25f);
    EXPECT_TRUE(pauseShown());
}

TEST_F(AudioPlayerTest, PauseThenPlayResumesWhereTheSongWas) {
    run(1);
    tap("Canvas/Bar/Pause");
    // Read after the tap, so that playing time up to the pause does not count as movement.
    const float paused = position();
    run(1);
    EXPECT_FLOAT_EQ(position(), paused);
    EXPECT_TRUE(playShown());
    tap("Canvas/Bar/Play");
    run(1);
    EXPECT_NEAR(position(), paused + 1, 0.1);
}

TEST_F(AudioPlayerTest, DraggingTheSeekBarWhilePausedMovesTheSongWithoutResumingIt) {
    run(1);
    tap("Canvas/Bar/Pause");
    // The release point decides the position, not the start of the drag. In a 20-second song, 0.75
    // is second 15 and the check accepts 13 to 17, well clear of the 6 where the drag began.
    drag(along("Seek", 0.3f), along("Seek", 0.75f));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "should start seeking!"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "should stop seeking!"));
    const float length = player().mainClip->Length();
    EXPECT_NEAR(position(), 0.75f * length, 0.1f * length);
    EXPECT_FALSE(player().sound->isPlaying());
    const float moved = position();
    // A song that the release had resumed would be a second further on by now.
    run(1);
    EXPECT_FLOAT_EQ(position(), moved);
    EXPECT_TRUE(playShown());
}

TEST_F(AudioPlayerTest, DraggingTheSeekBarWhilePlayingKeepsPlayingFromTheRelease) {
    drag(along("Seek", 0.1f), along("Seek", 0.6f));
    const float length = player().mainClip->Length();
    EXPECT_NEAR(position(), 0.6f * length, 0.1f * length);
    EXPECT_TRUE(player().sound->isPlaying());
    const float moved = position();
    run(1);
    EXPECT_NEAR(position(), moved + 1, 0.1);
}

TEST_F(AudioPlayerTest, AtTheEndOfTheSongPlayShowsAndPlayStartsItAgain) {
    // Half a second more than the clip, so the end is surely passed. The player must then be in
    // the same state as after Stop: no sound, Play showing, the bar at 0.
    run(player().mainClip->Length() + 0.5f);
    EXPECT_FALSE(player().sound);
    EXPECT_TRUE(playShown());
    EXPECT_FALSE(pauseShown());
    EXPECT_FLOAT_EQ(slider("Seek").value(), 0);
    tap("Canvas/Bar/Play");
    ASSERT_TRUE(player().sound);
    EXPECT_TRUE(player().sound->isPlaying());
    EXPECT_LT(position(), 0.1f);
}

TEST_F(AudioPlayerTest, TheVolumeSliderSetsTheSongAndTheStoredMovieVolume) {
    // Starts where the stored 0.4 puts the handle.
    drag(along("Volume", 0.4f), along("Volume", 0.9f));
    EXPECT_NEAR(settings.movieVolume, 0.9f, 0.05f);
    // The tolerance above is for the pointer's aim; the song and the settings must hold the same
    // value.
    EXPECT_FLOAT_EQ(player().sound->ActualVolume(), settings.movieVolume);
}

TEST_F(AudioPlayerTest, BackLeavesForTheChapterScreenAndReleasesTheSong) {
    // Without this check, the last one would also pass if the song had never been loaded under
    // this path.
    ASSERT_TRUE(engine().assets().isLoaded("Songs/cap1.wav"));
    tap("Back");
    run(1);
    EXPECT_EQ(engine().activeSceneName(), "Interface_Capitol");
    EXPECT_FALSE(engine().assets().isLoaded("Songs/cap1.wav"));
}

}  // namespace
