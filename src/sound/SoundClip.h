#pragma once
// A registered piece of sound: an engine audio clip, the layer it belongs to and a relative
// volume. Clips are shared objects (std::shared_ptr), made by SoundManager::addSound.
//
// A clip names its layer without keeping it alive: once nothing else holds a layer (its
// manager was dropped), ParentLayer() reads null, yet the clip still counts as being on a
// layer, one that no manager holds, so playing it is refused as "not managed".

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

namespace TavroUtils::Sound {

class SoundLayer;
class AudibleSound;

class SoundClip : public std::enable_shared_from_this<SoundClip> {
public:
    explicit SoundClip(eng::Ref<eng::AudioClip> clip);

    std::shared_ptr<SoundLayer> ParentLayer() const { return _parentLayer.lock(); }
    // Moves the clip out of its old layer's list into the new layer's; null leaves every
    // layer.
    void setParentLayer(const std::shared_ptr<SoundLayer>& layer);

    const eng::Ref<eng::AudioClip>& Clip() const { return _clip; }
    float RelativeVolume() const { return _relativeVolume; }
    // Clamped to 0..1; sources take it up when made and at the next layer volume change.
    void setRelativeVolume(float value);

    // The audio clip's name and length; "" and 0 once the audio clip was released.
    std::string Name() const;
    float Length() const;

    // Plays on the manager's default object; null without a message when on no layer.
    std::shared_ptr<AudibleSound> Play();
    // The same, replaying an idle playback of this clip when there is one (SoundManager::Play
    // with tryToReUse): for effects played again and again, which then make no new source.
    std::shared_ptr<AudibleSound> Play(bool tryToReUse);

private:
    friend class SoundLayer;
    friend class SoundManager;

    void nameLayer(const std::shared_ptr<SoundLayer>& layer);
    // On a layer, whether or not that layer still exists.
    bool namesLayer() const { return _namesLayer; }

    std::weak_ptr<SoundLayer> _parentLayer;
    bool _namesLayer = false;
    eng::Ref<eng::AudioClip> _clip;
    float _relativeVolume = 1;
};

}  // namespace TavroUtils::Sound
