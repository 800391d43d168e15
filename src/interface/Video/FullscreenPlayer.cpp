/*
 * Runs one video from its one-shot configuration to the hand-over to a navigator. start() gathers
 * the navigator, video component and settings, then GetConfig takes the configuration and
 * LoadVideo opens the address. The rest is driven by events: a ready event sets mediaPlayer and
 * plays, the end or an error leaves through the navigator, and update() handles skip keys and
 * seeking. mediaPlayer is the shared sign that a video is loaded, and canClick holds the one
 * navigating action, renewed by each load.
 */
#include "src/interface/Video/FullscreenPlayer.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/platform/analytics.h"
#include "engine/platform/paths.h"
#include "engine/ui/ui_system.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"
#include "src/interface/Video/DefaultVideoPlayerNavigator.h"
#include "src/interface/data/SaveDataManager.h"

namespace TavroUtils::Interface::Video {

using TavroUtils::Events::MouseEventType;

bool FullscreenPlayer::isDebug = true;

// Puts the flag back to its initial value, so that a run in which it was cleared does not decide
// how the next one starts.
ENG_STATIC_RESET([] { FullscreenPlayer::isDebug = true; });

namespace {

// An empty reference is skipped, which is what lets the scene leave out optional buttons.
template <class T>
void setShown(const eng::Ref<T>& part, bool shown) {
    if (T* p = part.get()) p->object().setActive(shown);
}

}  // namespace

void FullscreenPlayer::describe(eng::Describe<FullscreenPlayer>& d) {
    d.field("buttonFrame", &FullscreenPlayer::buttonFrame)
        .field("playButton", &FullscreenPlayer::playButton)
        .field("pauseButton", &FullscreenPlayer::pauseButton)
        .field("stopButton", &FullscreenPlayer::stopButton)
        .field("backButton", &FullscreenPlayer::backButton)
        .field("skipButton", &FullscreenPlayer::skipButton)
        .field("volumeSlider", &FullscreenPlayer::volumeSlider)
        .field("seekBar", &FullscreenPlayer::seekBar)
        .field("continueButton", &FullscreenPlayer::continueButton)
        .field("restartButton", &FullscreenPlayer::restartButton)
        .field("display", &FullscreenPlayer::display)
        .field("navigator", &FullscreenPlayer::navigator);
}

void FullscreenPlayer::bindSettingsForDebugStart() {
    TavroUtils::Data::SettingsFactory::setSettingsReference(
        TavroUtils::Interface::Data::SaveDataManager::getInstance());
}

// GetConfig has to come last: it hands the configuration to the navigator, opens the video
// component and reads the settings for the address, so all three must be in place by then.
void FullscreenPlayer::start() {
    if (isDebug) {
        // The store must be bound before Settings() is asked for below, and the sample
        // configuration must exist before GetConfig consumes it.
        bindSettingsForDebugStart();
        MovieConfig::Create("cap1part2.mp4", "Interface", "Interface", true, true, true, true,
                            false, MovieConfig::MovieType::NORMAL);
    }
    if (!navigator) navigator = &object().addComponent<DefaultVideoPlayerNavigator>();
    video = &object().getOrAddComponent<eng::VideoPlayer>();
    video->setTargetImage(display.get());
    settings = TavroUtils::Data::SettingsFactory::Settings();

    if (volumeSlider) {
        // The slider takes the stored volume before its listener is added, so showing the value
        // does not write it back to the settings.
        volumeSlider->setValue(movieVolume());
        volumeSlider->onValueChanged.add(this, &FullscreenPlayer::onVolumeChanged);
    }
    if (playButton) playButton->onClick.add(this, &FullscreenPlayer::Play);
    if (pauseButton) pauseButton->onClick.add(this, &FullscreenPlayer::Pause);
    if (stopButton) stopButton->onClick.add(this, &FullscreenPlayer::Stop);
    if (backButton) backButton->MouseEvent.add(this, &FullscreenPlayer::onBack);
    if (skipButton) skipButton->MouseEvent.add(this, &FullscreenPlayer::onSkip);
    video->onVideoEvent.add(this, &FullscreenPlayer::onVideoEvent);

    Events::NavigationEventSystem::getInstance().NavigationCompleteEvent.add(
        *this,
        [this](std::shared_ptr<Events::NavigationEventParams>) { sceneLoadFinished = true; });

    GetConfig();
}

void FullscreenPlayer::GetConfig() {
    config = MovieConfig::Consume();
    // The navigator gets the configuration even when it is null, so it never keeps the previous
    // video's routes.
    navigator->config = config;
    canClick = true;
    if (!config) {
        leaveFor("Interface");
        eng::log::error(
            "No MovieConfig was found, it was either already consumed, or never created!");
        return;
    }
    LoadVideo(config->targetMovie);
    SetControlUIVisibility(config->showControlUI);
    if (config->showRestartAndContinue) {
        setShown(backButton, false);
        setShown(skipButton, false);
        // Wired once: the one-action guard would let only the first of repeated listeners
        // count anyway.
        if (!restartAndContinueWired) {
            restartAndContinueWired = true;
            if (continueButton) continueButton->onClick.add(this, &FullscreenPlayer::onContinue);
            if (restartButton) restartButton->onClick.add(this, &FullscreenPlayer::onRestart);
        }
    } else {
        setShown(backButton, true);
        setShown(skipButton, config->skipable);
        setShown(continueButton, false);
        setShown(restartButton, false);
    }
    // Going back makes no sense without a previous scene, or when that scene is also where the
    // video leads; this overrides the back button shown above.
    if (config->isNonChapterVideo && backButton &&
        (config->prevScene.empty() || config->prevScene == config->targetScene))
        setShown(backButton, false);
}

void FullscreenPlayer::SetNavigator(VideoPlayerNavigator& replacement) {
    navigator = &replacement;
    replacement.config = config;
}

// Also serves as the way to reopen a stopped video, through Play. The old video is unloaded first,
// so mediaPlayer stays empty until an event reports the new one ready.
void FullscreenPlayer::LoadVideo(const std::string& path) {
    canClick = true;
    unload();
    if (config && config->type == MovieConfig::MovieType::STREAMING_ASSETS) {
        video->open(eng::VideoSource::StreamingAssets, path);
        return;
    }
    video->open(eng::VideoSource::PathOrAddress, videoAddress(path));
}

std::string FullscreenPlayer::videoAddress(const std::string& path) const {
    // Storage switched on in the settings fetches the lessons only at the next start: until
    // a lesson is on the device it is streamed as before. A stored file is whole, since the
    // downloader renames a file into place only once it is complete.
    if (settings && settings->OfflineVideoStorage()) {
        const std::string stored = eng::platform::persistentDataPath().string() + "/" + path;
        // With an error code the check reports a failure as false instead of throwing, so an
        // unreadable path falls through to streaming.
        std::error_code ec;
        if (std::filesystem::is_regular_file(stored, ec)) return stored;
    }
    const ProductConfig* product = ProductConfig::getInstance();
    return (product ? product->STREAMING_URL_BASE : std::string()) + "/" + path;
}

// Emptying mediaPlayer turns Pause, Stop and update into no-ops and makes the next Play load the
// movie again. The seek bar's range shrinks to 0..0 until the next duration is known.
void FullscreenPlayer::unload() {
    if (mediaPlayer) {
        mediaPlayer->close();
        mediaPlayer.reset();
    }
    if (display) display->setColor(eng::Color::black());
    if (seekBar) {
        seekBar->setMinValue(0);
        seekBar->setMaxValue(0);
        seekBar->setValue(0);
    }
}

void FullscreenPlayer::onVideoEvent(eng::VideoPlayer& player, eng::VideoEventType type, int error) {
    switch (type) {
        case eng::VideoEventType::ReadyToPlay:
        case eng::VideoEventType::FirstFrameReady:
            // Must be set before Play below, which would otherwise find no loaded video and open
            // the movie again.
            mediaPlayer = &player;
            if (seekBar) {
                seekBar->setMinValue(0);
                // The seek bar counts in milliseconds: a video of 90 seconds gives it the range 0
                // to 90000.
                seekBar->setMaxValue(static_cast<float>(player.durationMs()));
            }
            player.setVolume(movieVolume());
            if (display) display->setColor(eng::Color::white());
            Play();
            break;
        case eng::VideoEventType::FinishedPlaying:
            // Recorded before the navigator acts, because videoDone may move on to another video
            // and replace the configuration the record is read from.
            recordWatched(player);
            navigator->videoDone();
            break;
        case eng::VideoEventType::Error:
            leaveFor(sceneAfterError());
            eng::log::error("Error playing video:" + std::to_string(error));
            break;
    }
}

void FullscreenPlayer::recordWatched(const eng::VideoPlayer& player) const {
    // A chapter's lessons and game intros; the intro of the book and the outros are not
    // watched for themselves.
    if (!config || config->isNonChapterVideo || config->showRestartAndContinue) return;
    // The name is kept without folder and extension: "cap1part2.mp4" is recorded as "cap1part2".
    const std::string video = std::filesystem::path(config->targetMovie).stem().string();
    const double seconds = static_cast<double>(player.durationMs()) / 1000;
    // Rounded to a tenth of a second: 83456 ms is 83.456 s, times 10 rounds to 835, which is
    // written as 83.5.
    eng::platform::customEvent("videoWatched",
                               {{"video", video}, {"seconds", std::round(seconds * 10) / 10}});
}

void FullscreenPlayer::Play() {
    if (!mediaPlayer) {
        // Nothing is loaded, for example after Stop: the movie is opened from its start, and the
        // ready event calls Play again to begin playback.
        if (config) LoadVideo(config->targetMovie);
        return;
    }
    mediaPlayer->play();
    if (config && config->showControlUI) showPlaying(true);
}

void FullscreenPlayer::Pause() {
    if (!mediaPlayer) return;
    mediaPlayer->pause();
    if (config && config->showControlUI) showPlaying(false);
}

void FullscreenPlayer::Stop() {
    if (!mediaPlayer) return;
    mediaPlayer->stop();
    unload();
    if (config && config->showControlUI) showPlaying(false);
}

void FullscreenPlayer::SetControlUIVisibility(bool state) {
    setShown(buttonFrame, state);
    if (state && mediaPlayer) showPlaying(mediaPlayer->isPlaying());
}

void FullscreenPlayer::showPlaying(bool playing) {
    setShown(pauseButton, playing);
    setShown(playButton, !playing);
}

float FullscreenPlayer::movieVolume() const {
    return settings ? settings->MovieVolume() : 1.0f;
}

void FullscreenPlayer::onVolumeChanged(float volume) {
    if (settings) settings->setMovieVolume(volume);
    if (mediaPlayer) mediaPlayer->setVolume(volume);
}

void FullscreenPlayer::leaveFor(std::string scene) {
    if (!Navigation::Navigator::getInstance().isLoading()) {
        navigator->loadScene(scene);
        return;
    }
    // The task takes over its own copy of the name, since it outlives this call.
    startTask(leaveWhenIdle(std::move(scene)));
}

eng::Task FullscreenPlayer::leaveWhenIdle(std::string scene) {
    co_await eng::until([] { return !Navigation::Navigator::getInstance().isLoading(); });
    // The navigator is looked up only now, so one set during the wait is the one used.
    navigator->loadScene(scene);
}

std::string FullscreenPlayer::sceneAfterError() const {
    const bool outro = config && !config->isNonChapterVideo && config->showRestartAndContinue;
    return outro ? "Interface_Capitol" : "Interface";
}

bool FullscreenPlayer::takeAction() {
    // A refusal while the navigator is loading leaves canClick as it was, so the action can still
    // be taken once loading ends.
    if (!canClick || Navigation::Navigator::getInstance().isLoading()) return false;
    canClick = false;
    return true;
}

void FullscreenPlayer::onBack(eng::Object&, MouseEventType type) {
    // The event type is tested first, so that other mouse events do not use up the one action.
    if (type == MouseEventType::CLICK && takeAction()) navigator->goBack();
}

void FullscreenPlayer::onSkip(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::CLICK && takeAction()) navigator->doSkip();
}

void FullscreenPlayer::onContinue() {
    if (takeAction()) navigator->doContinue();
}

void FullscreenPlayer::onRestart() {
    if (takeAction()) navigator->doRestart();
}

void FullscreenPlayer::update() {
    if (!mediaPlayer || !config) return;
    const eng::Input& input = eng::Input::of(engine());
    if (config->skipable && sceneLoadFinished && canClick &&
        (input.keyDown(eng::KeyCode::Escape) || input.keyDown(eng::KeyCode::Return))) {
        // Taken before videoDone, so the action counts as used while the navigator moves on. If
        // videoDone loads another video, LoadVideo sets it again.
        canClick = false;
        // Holding the old configuration keeps it alive, so the comparison below reliably tells
        // whether videoDone brought in a new one.
        const std::shared_ptr<MovieConfig> ended = config;
        navigator->videoDone();  // exactly as if the video had ended
        // A video that waits at its end, as an outro does, keeps its one action for its
        // buttons.
        if (config == ended && !Navigation::Navigator::getInstance().isLoading()) canClick = true;
        // videoDone may have unloaded the video, and the seeking code below needs one.
        if (!mediaPlayer) return;
    }
    if (seekBar) {
        if (seeking) {
            if (mediaPlayer->isPlaying()) mediaPlayer->pause();
            // While the drag lasts, the seek bar leads and the video follows every frame;
            // otherwise the bar follows the video.
            mediaPlayer->seek(static_cast<std::int64_t>(seekBar->value()));
        } else {
            // Set without notifying, so that the bar's own progress is not reported as a change of
            // its value.
            seekBar->setValueWithoutNotify(static_cast<float>(mediaPlayer->currentTimeMs()));
        }
    }
    const auto* ui = engine().system<eng::ui::UiSystem>();
    // A press counts only when the seek bar is the selected UI element. The seeking itself starts
    // with the next update, as its step lies above.
    if (input.buttonDown(0) && seekBar && ui && ui->selected() == seekBar.get()) {
        eng::log::info("should start seeking!");
        seeking = true;
    }
    if (input.buttonUp(0) && seeking) {
        eng::log::info("should stop seeking!");
        seeking = false;
        // The drag paused the video, so it is started again here, even if it was already paused
        // before the drag.
        Play();
    }
}

void FullscreenPlayer::onDestroy() {
    cancelInvoke();
    // Ends a waiting leaveWhenIdle, which would otherwise use this player's navigator after the
    // scene is gone.
    stopAllTasks();
    try {
        unload();
    } catch (const std::exception&) {
        // Leaving the scene goes on whatever the video does.
    }
}

}  // namespace TavroUtils::Interface::Video

ENG_COMPONENT(TavroUtils::Interface::Video::FullscreenPlayer);
