#pragma once
// A named group of registered clips with one volume. The loudness of a playing sound is its
// clip's relative volume times its layer's volume; sounds follow the layer through
// VolumeChangedEvent.
//
// Layers are shared objects (std::shared_ptr): the manager holds the ones it manages, and
// each clip names the layer it belongs to.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace TavroUtils::Sound {

class SoundClip;

class SoundLayer : public std::enable_shared_from_this<SoundLayer> {
public:
    explicit SoundLayer(std::string name);
    // The clips are copied into the layer's list; they keep whatever layer they name.
    SoundLayer(std::string name, const std::vector<std::shared_ptr<SoundClip>>& soundsList);

    const std::string& Name() const { return _name; }
    float Volume() const { return _volume; }
    // Clamped to 0..1 (NaN becomes 0); raises VolumeChangedEvent on every write, also when
    // the value does not change.
    void setVolume(float value);

    // The new volume.
    eng::Event<void(float)> VolumeChangedEvent;

    // Appends the clip; a clip that named another layer leaves that layer and names this one.
    void addSound(const std::shared_ptr<SoundClip>& sound);
    std::vector<std::shared_ptr<SoundClip>> getSoundList() const { return sounds; }
    // The first clip whose audio clip has this name, or null.
    std::shared_ptr<SoundClip> getSoundByName(const std::string& name) const;
    bool hasSound(const std::shared_ptr<SoundClip>& sound) const;
    bool hasSound(const std::string& name) const;

private:
    friend class SoundClip;
    friend class SoundManager;

    // Whether the current manager's layer list holds this very layer.
    bool isActive() const;

    std::string _name;
    float _volume = 1;
    std::vector<std::shared_ptr<SoundClip>> sounds;
};

}  // namespace TavroUtils::Sound
