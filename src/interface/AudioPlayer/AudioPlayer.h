#pragma once
// The song player "AudioPlayer": plays song `globalIndex` ("Songs/cap" + n) on the "VOICE"
// layer with play, pause and stop, a seek bar in seconds, a volume slider and the song's
// picture (child n-1 of `image`); back returns to the chapter screen. The volume is the
// stored movie volume, shared with the video player.
//
// Stopped or finished (no sound, play shown), playing (pause shown), paused (the sound is
// kept, play shown). Play from stopped starts the song from the beginning at the stored
// volume; play from paused resumes. Dragging the seek bar leaves the song playing; the
// release moves it, and a paused song stays paused. A song number the book has no song for
// (0, past the last picture, or a song file that cannot be loaded) is logged as an error
// and shows no song's picture and no controls, only `missingNotice`; back still works.

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "src/sound/AudibleSound.h"
#include "src/sound/SoundClip.h"
#include "src/sound/SoundManager.h"
#include "src/visual/ObjectSequence.h"

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface {

class AudioPlayer : public eng::Component {
public:
    static constexpr const char* SONG_PATH = "Songs/cap";
    static constexpr const char* SONG_EXTENSION = ".wav";

    eng::Ref<eng::Object> backBtn;
    eng::Ref<Visual::ObjectSequence> image;
    eng::Ref<eng::ui::Button> playButton;
    eng::Ref<eng::ui::Button> pauseButton;
    eng::Ref<eng::ui::Button> stopButton;
    eng::Ref<eng::ui::Slider> seekBar;
    eng::Ref<eng::ui::Slider> volume;
    // The bar that holds the controls, and what is shown instead of a picture and the bar
    // when there is no such song; both optional.
    eng::Ref<eng::Object> controlBar;
    eng::Ref<eng::Object> missingNotice;
    // The song to play, from 1; a chapter page's song element sets it before it opens the
    // player.
    static std::int32_t globalIndex;

    std::shared_ptr<Sound::SoundManager> sManager;
    eng::Ref<eng::AudioClip> rAudio;
    std::shared_ptr<Sound::SoundClip> mainClip;
    // Playing or paused; none when stopped or finished.
    std::shared_ptr<Sound::AudibleSound> sound;
    bool seeking = false;

    void Play();
    void Pause();
    void Stop();

    static void describe(eng::Describe<AudioPlayer>& d) {
        d.field("backBtn", &AudioPlayer::backBtn)
            .field("image", &AudioPlayer::image)
            .field("playButton", &AudioPlayer::playButton)
            .field("pauseButton", &AudioPlayer::pauseButton)
            .field("stopButton", &AudioPlayer::stopButton)
            .field("seekBar", &AudioPlayer::seekBar)
            .field("volume", &AudioPlayer::volume)
            .field("controlBar", &AudioPlayer::controlBar)
            .field("missingNotice", &AudioPlayer::missingNotice)
            .method("Play", &AudioPlayer::Play)
            .method("Pause", &AudioPlayer::Pause)
            .method("Stop", &AudioPlayer::Stop);
    }

protected:
    using MouseEventType = ::TavroUtils::Events::MouseEventType;

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void showPlaying(bool playing);
    // No song to play: no picture, no controls, the notice.
    void showMissing();
    bool pauseShown() const;
    float storedVolume() const;
    void onVolumeChanged(float value);
    void onSongComplete(Sound::AudibleSound& finished);
    void onBack(eng::Object& target, MouseEventType type);

    bool leaving = false;
    bool missing_ = false;
};

}  // namespace TavroUtils::Interface
