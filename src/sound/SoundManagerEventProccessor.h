#pragma once
// The host of sounds on a scene object: their completion waits run as its tasks. At most
// one per object. When it is destroyed (with its object, as at a change of scene) the
// sound manager is dropped, and the next SoundManager::getInstance makes a fresh one.

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace TavroUtils::Sound {

class SoundManagerEventProccessor : public eng::Component {
protected:
    void onDestroy() override;
};

}  // namespace TavroUtils::Sound
