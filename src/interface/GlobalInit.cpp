/*
 * Runs the start-up as a task: awake() sets two global switches, and the rest waits for the end of
 * the frame. From there the order matters: the settings are bound, the navigator gets its loading
 * screen, quality and volumes are applied, and the first scene change comes last.
 */
#include "src/interface/GlobalInit.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/quality.h"
#include "engine/platform/screen.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/LoadingScreen.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/Video/FullscreenPlayer.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Interface {

void GlobalInit::awake() {
    Video::FullscreenPlayer::isDebug = false;
    eng::platform::setNeverSleep(true);
    startTask(startUp());
}

eng::Task GlobalInit::startUp() {
    // `opening` is read only after this wait, which leaves other objects the first frame to set
    // it.
    co_await eng::endOfFrame();
    Data::SaveDataManager& settings = Data::SaveDataManager::getInstance();
    TavroUtils::Data::SettingsFactory::setSettingsReference(settings);
    Navigation::Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(
        loadingScreenTemplate);
    // Applied only if it differs from the current level and lies within the platform's range. With
    // 3 levels, a stored 3 or -1 is ignored and the current level stays.
    const int stored = settings.QualityLevel();
    if (eng::platform::qualityLevel() != stored && stored >= 0 &&
        stored < eng::platform::qualityLevelCount())
        eng::platform::setQualityLevel(stored);
    auto sound = Sound::SoundManager::getInstance();
    sound->getLayerByName(Sound::SoundManager::BACKGROUND)->setVolume(settings.backgroundVolume());
    sound->getLayerByName(Sound::SoundManager::SFX)->setVolume(settings.sfxVolume());
    sound->getLayerByName(Sound::SoundManager::VOICE)->setVolume(settings.voiceVolume());
    eng::log::info("Client has right version.");
    // A replacement takes over all that follows: no movie configuration is created and no scene is
    // loaded here.
    if (opening) {
        opening();
        co_return;
    }
    // The configuration must be waiting before the player's scene is loaded, since LoadLevel() is
    // given only the scene name.
    MovieConfig::Create("logo.mp4", "VideoDownloader", "VideoDownloader", false, false, false,
                        false, true, MovieConfig::MovieType::STREAMING_ASSETS);
    Navigation::Navigator::getInstance().LoadLevel("VideoPlayer");
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::GlobalInit);
