/*
 * Adds the configured clips to the shared voice layer once, as the component wakes.
 */
#include "src/interface/Menu/MenuVoices.h"

#include "src/sound/SoundManager.h"

namespace TavroUtils::Interface {

void MenuVoices::awake() {
    Sound::SoundManager::getInstance()->addSounds(clips, Sound::SoundManager::VOICE);
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::MenuVoices);
