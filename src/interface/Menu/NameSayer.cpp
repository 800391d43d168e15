/*
 * Plays and stops a spoken clip as the pointer enters and leaves an item. start() brings the voice
 * layer to the stored volume and subscribes to the pointer events; playingSound links an enter to
 * the exit that stops it.
 */
#include "src/interface/Menu/NameSayer.h"

#include "engine/core/object.h"
#include "src/data/SettingsFactory.h"
#include "src/events/MouseEventSystem.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Interface {

using Sound::SoundManager;
using ::TavroUtils::Events::MouseEventType;

void NameSayer::start() {
    if (auto* settings = ::TavroUtils::Data::SettingsFactory::Settings())
        if (auto voice = SoundManager::getInstance()->getLayerByName(SoundManager::VOICE))
            voice->setVolume(settings->voiceVolume());
    object().getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
        this, &NameSayer::onMouse);
}

void NameSayer::onMouse(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::ENTER) mouseEnter();
    if (type == MouseEventType::EXIT) mouseExit();
}

void NameSayer::mouseEnter() {
    const auto sounds = SoundManager::getInstance();
    const auto voice = sounds->getLayerByName(SoundManager::VOICE);
    if (!voice) return;
    // The clip is looked up on each enter, by the object's name at that moment. If none matches,
    // playingSound is left as it was.
    if (auto clip = voice->getSoundByName(object().name())) playingSound = sounds->Play(clip);
}

void NameSayer::mouseExit() {
    if (!playingSound) return;
    playingSound->Stop();
    // Cleared after stopping, so a second exit without an enter does nothing.
    playingSound.reset();
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::NameSayer);
