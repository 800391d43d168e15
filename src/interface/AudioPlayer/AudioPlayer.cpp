/*
 * Plays one numbered song with its picture, a seek bar and a volume slider. On start it checks the
 * number against the pictures, loads the file, registers the clip and begins playing; a failure
 * along the way leaves the screen with only its notice and the back button. The shared state is
 * `sound`: Play creates or resumes it, Stop and the end of the song drop it, and update derives
 * the seek bar and the buttons from whether it exists.
 */
#include "src/interface/AudioPlayer/AudioPlayer.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "src/data/SettingsFactory.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface {

using Events::NavigationEventParams;
using Sound::SoundManager;
using ::TavroUtils::Events::MouseEventSystem;

std::int32_t AudioPlayer::globalIndex = 1;

// Restores the same number as the initializer above; the two have to change together.
ENG_STATIC_RESET([] { AudioPlayer::globalIndex = 1; });

// The back button is bound before the checks, so it still works when an early return leaves the
// other controls unbound.
void AudioPlayer::start() {
    if (backBtn)
        backBtn->getOrAddComponent<MouseEventSystem>().MouseEvent.add(this, &AudioPlayer::onBack);
    sManager = SoundManager::getInstance();
    if (missingNotice) missingNotice->setActive(false);
    // Song n has picture n-1: a number without a picture names no song of the book.
    const auto songs = image ? static_cast<std::int32_t>(image->children.size()) : 0;
    // With 12 pictures, 0 and 13 are refused here; without `image` there is no upper bound and the
    // load below decides.
    if (globalIndex < 1 || (image && globalIndex > songs)) {
        eng::log::error("There is no song " + std::to_string(globalIndex) + " in the book" +
                        (image ? ": its songs are 1 to " + std::to_string(songs) : ""));
        showMissing();
        return;
    }
    if (image) image->setCurrentChildIndex(globalIndex - 1);
    const std::string path = SONG_PATH + std::to_string(globalIndex) + SONG_EXTENSION;
    std::string error;
    rAudio = engine().assets().load<eng::AudioClip>(path, &error);
    if (!rAudio) {
        eng::log::error("The song " + path + " cannot be played: " + error);
        showMissing();
        return;
    }
    mainClip = sManager->addSound(rAudio, SoundManager::VOICE);
    if (seekBar) {
        seekBar->setMinValue(0);
        seekBar->setMaxValue(mainClip->Length());
    }
    Play();
    // Bound after Play, so setting the slider to the stored volume there is not written back to
    // the settings.
    if (volume) volume->onValueChanged.add(this, &AudioPlayer::onVolumeChanged);
    if (playButton) playButton->onClick.add(this, &AudioPlayer::Play);
    if (pauseButton) pauseButton->onClick.add(this, &AudioPlayer::Pause);
    if (stopButton) stopButton->onClick.add(this, &AudioPlayer::Stop);
}

// A kept sound is resumed, or left alone if already playing; without one, a new sound is made from
// the clip. With neither, the play button stays shown.
void AudioPlayer::Play() {
    if (sound) {
        if (!sound->isPlaying()) sound->Play();
    } else if (mainClip) {
        sound = mainClip->Play();
        if (volume) {
            volume->setMaxValue(1);
            volume->setValue(storedVolume());
        }
        if (sound) {
            // The song follows the movie volume alone, not the voice layer's.
            sound->setUpdateVolumeFromLayer(false);
            sound->setActualVolume(volume ? volume->value() : storedVolume());
            sound->SoundComplete.add(this, &AudioPlayer::onSongComplete);
        }
    }
    showPlaying(sound != nullptr);
}

void AudioPlayer::onSongComplete(Sound::AudibleSound&) {
    sound.reset();
    showPlaying(false);
}

void AudioPlayer::Pause() {
    showPlaying(false);
    if (sound) sound->Pause(false);
}

void AudioPlayer::Stop() {
    showPlaying(false);
    if (!sound) return;
    sound->Stop();
    sound.reset();
}

// The setting is written even while nothing plays, and the next new sound picks it up through
// storedVolume.
void AudioPlayer::onVolumeChanged(float value) {
    if (sound) sound->setActualVolume(value);
    if (auto* settings = Data::SettingsFactory::Settings()) settings->setMovieVolume(value);
}

float AudioPlayer::storedVolume() const {
    auto* settings = Data::SettingsFactory::Settings();
    return settings ? settings->MovieVolume() : 1.0f;
}

void AudioPlayer::update() {
    if (!sound) {
        // A song that ends during a drag cancels it, so the later release moves nothing.
        seeking = false;
        if (seekBar) seekBar->setValueWithoutNotify(0);
        showPlaying(false);
        return;
    }
    // Skipped during a drag, or the playing position would pull the handle away from the pointer.
    if (!seeking && seekBar) seekBar->setValueWithoutNotify(sound->Position());
    const eng::Input& input = eng::Input::of(engine());
    const auto* ui = engine().system<eng::ui::UiSystem>();
    if (input.buttonDown(0) && seekBar && ui && ui->selected() == seekBar.get()) {
        eng::log::info("should start seeking!");
        seeking = true;
    }
    if (input.buttonUp(0) && seeking) {
        eng::log::info("should stop seeking!");
        seeking = false;
        if (seekBar) sound->setPosition(seekBar->value());
        // The pause button tells playing from paused: a paused song hides it, so it moves without
        // resuming.
        if (pauseShown()) sound->Play();
    }
}

// `missing_` outranks `playing`: update calls this whenever there is no sound, and would otherwise
// bring the play button back.
void AudioPlayer::showPlaying(bool playing) {
    if (playButton) playButton->object().setActive(!playing && !missing_);
    if (pauseButton) pauseButton->object().setActive(playing && !missing_);
}

void AudioPlayer::showMissing() {
    missing_ = true;
    showPlaying(false);
    if (image) image->object().setActive(false);
    if (controlBar) controlBar->setActive(false);
    for (eng::Component* control :
         {static_cast<eng::Component*>(stopButton.get()),
          static_cast<eng::Component*>(seekBar.get()), static_cast<eng::Component*>(volume.get())})
        if (control) control->object().setActive(false);
    if (missingNotice) missingNotice->setActive(true);
}

bool AudioPlayer::pauseShown() const {
    return pauseButton && pauseButton->object().activeSelf();
}

// `leaving` is never cleared, so only the first accepted click starts the navigation.
void AudioPlayer::onBack(eng::Object&, MouseEventType type) {
    if (type != MouseEventType::CLICK || leaving ||
        Navigation::Navigator::getInstance().isLoading())
        return;
    leaving = true;
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(
            NavigationEventParams::EventType::START,
            NavigationEventParams::NavigationTargetType::CAPITOL, ""));
}

// The sound and the clip made from the asset are let go before the asset itself is released;
// `rAudio` is empty if no song was loaded.
void AudioPlayer::onDestroy() {
    if (sound) sound->Stop();
    sound.reset();
    mainClip.reset();
    if (rAudio) engine().assets().release(rAudio->path());
    rAudio.reset();
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::AudioPlayer);
