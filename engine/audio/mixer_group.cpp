/*
 * Clamps a group's volume, keeps it for reading back and passes it to the mixer.
 */
#include "engine/audio/mixer_group.h"

#include "engine/audio/mixer.h"
#include "engine/audio/volume.h"

namespace eng {

void AudioMixerGroup::setVolume(float volume) {
    volume_ = clampVolume(volume);
    mixer_.setGroupVolume(slot_, volume_);
}

}  // namespace eng
