/*
 * Ties the shared sound manager's lifetime to this component: its destruction drops the manager.
 */
#include "src/sound/SoundManagerEventProccessor.h"

#include "src/sound/SoundManager.h"

namespace TavroUtils::Sound {

void SoundManagerEventProccessor::onDestroy() {
    SoundManager::reset();
}

ENG_COMPONENT(SoundManagerEventProccessor);

}  // namespace TavroUtils::Sound
