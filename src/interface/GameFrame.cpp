/*
 * Shows the title and backdrop, looks for the scene's spoken title, and plays it after the first
 * frame and at each click on the title. awake() fills `voice`, and while that is null every
 * sayTitle() returns at once. `spoken` is the clip as registered with a sound manager, and
 * `saying` is the latest playback, kept so that the next one can stop it.
 */
#include "src/interface/GameFrame.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/data/SettingsFactory.h"
#include "src/events/MouseEventSystem.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Interface {

using Sound::SoundManager;
using ::TavroUtils::Events::MouseEventType;

std::string GameFrame::voicePath(const std::string& scene) {
    return "sounds/titles/" + scene + ".wav";
}

void GameFrame::awake() {
    const std::string& scene = engine().activeSceneName();
    if (title.empty()) eng::log::warning("The game frame of " + scene + " has no title");
    if (titleText) {
        titleText->setText(title);
        titleText->setColor(titleColor);
    }
    // Without a background the renderer keeps the sprite it already has.
    if (backdrop && background) backdrop->setSprite(background.get());

    const std::string path = voicePath(scene);
    // Tested before loading, so that an absent file gets the warning that names the tool, while a
    // file that is there but unreadable reports the loader's error.
    if (!std::filesystem::exists(engine().assets().resolve(path))) {
        eng::log::warning("No spoken title for " + scene + ": there is no " + path +
                          " (tools/make-sounds makes it)");
        return;
    }
    std::string error;
    voice = engine().assets().load<eng::AudioClip>(path, &error);
    if (!voice) eng::log::warning("The spoken title " + path + " cannot be read: " + error);
}

void GameFrame::start() {
    if (titleText)
        titleText->object()
            .getOrAddComponent<::TavroUtils::Events::MouseEventSystem>()
            .MouseEvent.add(this, &GameFrame::onTitleMouse);
    startTask(sayAtStart());
}

eng::Task GameFrame::sayAtStart() {
    co_await eng::endOfFrame();
    sayTitle();
}

void GameFrame::onTitleMouse(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::CLICK) sayTitle();
}

void GameFrame::sayTitle() {
    if (!voice) return;
    const auto sounds = SoundManager::getInstance();
    const auto layer = sounds->getLayerByName(SoundManager::VOICE);
    // Read at each saying, so a changed voice volume is heard at the next tap. With no settings
    // bound the layer keeps its volume.
    if (auto* settings = ::TavroUtils::Data::SettingsFactory::Settings())
        layer->setVolume(settings->voiceVolume());
    // A manager made since (every game resets it when it starts) holds the clip no more.
    if (!spoken || !layer->hasSound(spoken)) spoken = sounds->addSound(voice, layer);
    // Stopping the earlier playback keeps quick taps from talking over each other.
    if (saying) saying->Stop();
    saying = sounds->Play(spoken, sounds->DefaultObject(), true);
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::GameFrame);
