/*
 * Holds a group's clips and volume and pushes volume changes to listening sounds. addSound() is
 * the layer's side of the link that SoundClip::setParentLayer() makes from the clip's side, so
 * both must leave the same state behind.
 */
#include "src/sound/SoundLayer.h"

#include <algorithm>

#include "engine/audio/volume.h"
#include "src/sound/SoundClip.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Sound {

SoundLayer::SoundLayer(std::string name) : _name(std::move(name)) {}

SoundLayer::SoundLayer(std::string name, const std::vector<std::shared_ptr<SoundClip>>& soundsList)
    : _name(std::move(name)), sounds(soundsList) {}

void SoundLayer::setVolume(float value) {
    _volume = eng::clampVolume(value);
    VolumeChangedEvent.raise(_volume);
}

void SoundLayer::addSound(const std::shared_ptr<SoundClip>& sound) {
    // Appends without looking for a duplicate. Doing it first also keeps the clip alive when it is
    // erased from its old layer's list.
    sounds.push_back(sound);
    const std::shared_ptr<SoundLayer> self = shared_from_this();
    if (sound->ParentLayer() == self) return;
    if (auto old = sound->ParentLayer()) std::erase(old->sounds, sound);
    sound->nameLayer(self);
}

std::shared_ptr<SoundClip> SoundLayer::getSoundByName(const std::string& name) const {
    for (const auto& s : sounds)
        if (s->Name() == name) return s;
    return nullptr;
}

bool SoundLayer::hasSound(const std::shared_ptr<SoundClip>& sound) const {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

bool SoundLayer::hasSound(const std::string& name) const {
    return getSoundByName(name) != nullptr;
}

// Compares addresses, not names: an "SFX" layer left over from a dropped manager is not active
// although the current manager has one of that name.
bool SoundLayer::isActive() const {
    const SoundManager* manager = SoundManager::current();
    if (!manager) return false;
    return std::any_of(manager->layers.begin(), manager->layers.end(),
                       [this](const auto& l) { return l.get() == this; });
}

}  // namespace TavroUtils::Sound
