#pragma once
// The scene "VideoPlayer": plays one video at a time over the whole display, as the one-
// shot MovieConfig that its requester created says (the logo, the intro, lesson parts,
// game intros, outros). It consumes the configuration when it starts, and again when the
// playlist moves on to another video while it is open (GetConfig). Depending on the
// configuration it shows the control bar (play, pause, stop, seek bar, volume), the back
// and skip buttons, or restart and continue; where it goes when the video ends or a
// button is pressed is up to its navigator.
//
// The player accepts one navigating action (skip, back, restart, continue, a skip key)
// and refuses the others until a video is loaded again, and none while the navigator is
// loading; a skip key on a video that waits at its end (an outro) leaves its buttons the
// action. The skip keys (Escape, Return) act only on a skipable video once the loading
// screen that brought the player in has gone. Dragging the seek bar pauses the video and
// seeks it while the pointer is held, and plays on when it is released.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/video/video_player.h"
#include "src/data/ISettings.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/IMovieConfigConsumer.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Video/VideoPlayerNavigator.h"

namespace TavroUtils::Interface::Video {

class FullscreenPlayer : public eng::Component, public IMovieConfigConsumer {
public:
    // Set while the scene was started without the start-up scene, which clears it.
    static bool isDebug;

    // Set on the scene object; the back, skip, continue and restart buttons are optional.
    eng::Ref<eng::ui::Image> buttonFrame;
    eng::Ref<eng::ui::Button> playButton;
    eng::Ref<eng::ui::Button> pauseButton;
    eng::Ref<eng::ui::Button> stopButton;
    eng::Ref<TavroUtils::Events::MouseEventSystem> backButton;
    eng::Ref<TavroUtils::Events::MouseEventSystem> skipButton;
    eng::Ref<eng::ui::Slider> volumeSlider;
    eng::Ref<eng::ui::Slider> seekBar;
    eng::Ref<eng::ui::Button> continueButton;
    eng::Ref<eng::ui::Button> restartButton;
    eng::Ref<eng::ui::RawImage> display;
    // A DefaultVideoPlayerNavigator is added when none is set.
    eng::Ref<VideoPlayerNavigator> navigator;

    eng::Ref<eng::VideoPlayer> video;
    std::shared_ptr<MovieConfig> config;
    bool canClick = false;
    // The loaded video; empty until it is ready and after it is unloaded.
    eng::Ref<eng::VideoPlayer> mediaPlayer;
    TavroUtils::Data::ISettings* settings = nullptr;
    bool seeking = false;
    bool sceneLoadFinished = false;

    // Takes the waiting configuration and starts over with it.
    void GetConfig() override;
    // Replaces the navigator and hands it the current configuration.
    void SetNavigator(VideoPlayerNavigator& replacement);
    // Opens `path`: from the shipped assets, or from the stored videos when the offline-
    // storage setting is on and the video is on the device, else from the streaming address.
    void LoadVideo(const std::string& path);
    void Play();
    void Pause();
    void Stop();
    // Shows or hides the control bar; shown with a loaded video, pause while it plays and
    // play while it does not.
    void SetControlUIVisibility(bool state);

    static void describe(eng::Describe<FullscreenPlayer>& d);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    // Started without the start-up scene, the player binds the settings store itself.
    static void bindSettingsForDebugStart();
    // The stored file of a NORMAL video when there is one to use, else its streaming address.
    std::string videoAddress(const std::string& path) const;
    void unload();
    void onVideoEvent(eng::VideoPlayer& player, eng::VideoEventType type, int error);
    // Writes the analytics line of a chapter video played to its end.
    void recordWatched(const eng::VideoPlayer& player) const;
    void onVolumeChanged(float volume);
    void onBack(eng::Object& target, TavroUtils::Events::MouseEventType type);
    void onSkip(eng::Object& target, TavroUtils::Events::MouseEventType type);
    void onContinue();
    void onRestart();
    // Leaves for `scene` after a failure; while the loading screen that brought the player
    // in is still fading out, the navigator would refuse, so the move waits for it.
    void leaveFor(std::string scene);
    eng::Task leaveWhenIdle(std::string scene);
    // Where a video that cannot play leaves for: a game's outro for the chapter page, as its
    // continue would (the playlist has already moved past the game; the menu would try the
    // first run's intro, from the same unreachable server), any other video for the menu.
    std::string sceneAfterError() const;
    // Takes the one navigating action, when it is still allowed.
    bool takeAction();
    void showPlaying(bool playing);
    float movieVolume() const;

    bool restartAndContinueWired = false;
};

}  // namespace TavroUtils::Interface::Video
