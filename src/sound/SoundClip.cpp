/*
 * Keeps a clip and its layer in agreement: the clip names the layer, and the layer's list holds
 * the clip. setParentLayer() changes both sides together, while nameLayer() changes only the
 * clip's side. Playing is handed on to SoundManager with the default object.
 */
#include "src/sound/SoundClip.h"

#include <algorithm>

#include "engine/audio/volume.h"
#include "src/sound/AudibleSound.h"
#include "src/sound/SoundLayer.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Sound {

SoundClip::SoundClip(eng::Ref<eng::AudioClip> clip) : _clip(std::move(clip)) {}

void SoundClip::setParentLayer(const std::shared_ptr<SoundLayer>& layer) {
    const std::shared_ptr<SoundLayer> old = ParentLayer();
    // Null also equals an old layer that has expired. The flag tells the cases apart, so passing
    // null then still goes on and clears _namesLayer.
    if (layer == old && (layer || !_namesLayer)) return;
    const std::shared_ptr<SoundClip> self = shared_from_this();  // the old list may hold the last
    if (old) std::erase(old->sounds, self);
    if (layer && !layer->hasSound(self)) layer->sounds.push_back(self);
    nameLayer(layer);
}

void SoundClip::nameLayer(const std::shared_ptr<SoundLayer>& layer) {
    _parentLayer = layer;
    _namesLayer = layer != nullptr;
}

void SoundClip::setRelativeVolume(float value) {
    _relativeVolume = eng::clampVolume(value);
}

std::string SoundClip::Name() const {
    return _clip ? _clip->name() : std::string();
}

float SoundClip::Length() const {
    return _clip ? _clip->length() : 0.0f;
}

std::shared_ptr<AudibleSound> SoundClip::Play() {
    return Play(false);
}

std::shared_ptr<AudibleSound> SoundClip::Play(bool tryToReUse) {
    // Returns before getInstance(), so a clip on no layer does not cause a manager to be made.
    if (!_namesLayer) return nullptr;
    const std::shared_ptr<SoundClip> self = shared_from_this();
    // Repairs a clip that names its layer but is missing from the layer's list.
    if (auto layer = ParentLayer(); layer && !layer->hasSound(self)) layer->addSound(self);
    const std::shared_ptr<SoundManager> manager = SoundManager::getInstance();
    return manager->Play(self, manager->DefaultObject(), tryToReUse);
}

}  // namespace TavroUtils::Sound
