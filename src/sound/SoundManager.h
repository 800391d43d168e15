#pragma once
// The one registry through which screens and games play sound: an ordered list of named
// layers ("BACKGROUND", "VOICE", "SFX"; "SFX" takes clips added without a layer), the
// sounds that are playing, and a pool of the sounds that own an audio source, for re-use
// and for clean-up. Sounds play on the scene object "DEFAULT_SOUND_PLAYER" unless the
// caller names another.
//
//   auto manager = SoundManager::getInstance();
//   auto good = manager->addSound(goodFX, SoundManager::SFX);
//   manager->Play(good);
//
// The manager lives from the first getInstance until reset() or until any
// SoundManagerEventProccessor is destroyed (as at a change of scene); the next
// getInstance builds a fresh one whose layers take their volumes from the settings store
// (volume 1 while no settings are bound), so that the volumes the parent set hold in every
// scene.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_group.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "src/sound/AudibleSound.h"
#include "src/sound/SoundClip.h"
#include "src/sound/SoundLayer.h"

namespace TavroUtils::Sound {

class SoundManager : public std::enable_shared_from_this<SoundManager> {
    struct Made {};

public:
    static constexpr const char* BACKGROUND = "BACKGROUND";
    static constexpr const char* VOICE = "VOICE";
    static constexpr const char* SFX = "SFX";

    // Receives clips added without a layer: "SFX" after construction.
    std::shared_ptr<SoundLayer> defaultLayer;
    // The pool size at which Play first destroys the audio sources of idle sounds.
    std::int32_t MaxAudioSourceThershold = 200;

    // The manager, made on first use; (re)makes the default object when it does not exist.
    static std::shared_ptr<SoundManager> getInstance();
    // Drops the manager; the next getInstance makes a fresh one, at the stored volumes.
    static void reset();
    // The output group of every audio source made from now on (shared by all managers).
    static void setMixer(eng::AudioMixerGroup* mixer);

    explicit SoundManager(Made);

    std::shared_ptr<SoundLayer> addLayer(const std::string& name);
    // Throws std::invalid_argument when a layer of that name exists already.
    std::shared_ptr<SoundLayer> addLayer(std::shared_ptr<SoundLayer> layer);
    std::vector<std::shared_ptr<SoundLayer>> getLayers() const { return layers; }
    std::shared_ptr<SoundLayer> getLayerByName(const std::string& name) const;

    // Each registers a new clip (relative volume 1) on a layer. A layer name that no layer
    // has throws std::invalid_argument.
    std::shared_ptr<SoundClip> addSound(eng::Ref<eng::AudioClip> clip);
    std::shared_ptr<SoundClip> addSound(eng::Ref<eng::AudioClip> clip, const std::string& layer);
    std::shared_ptr<SoundClip> addSound(eng::Ref<eng::AudioClip> clip,
                                        const std::shared_ptr<SoundLayer>& layer);
    std::vector<std::shared_ptr<SoundClip>> addSounds(
        std::span<const eng::Ref<eng::AudioClip>> clips);
    std::vector<std::shared_ptr<SoundClip>> addSounds(
        std::span<const eng::Ref<eng::AudioClip>> clips, const std::string& layer);
    std::vector<std::shared_ptr<SoundClip>> addSounds(
        std::span<const eng::Ref<eng::AudioClip>> clips, const std::shared_ptr<SoundLayer>& layer);

    // Plays `sound` on `playOn`; with `tryToReUse`, replays the last idle pooled sound of
    // this clip (on the object it was made on) instead of making a new one. Null, with a
    // warning, for a missing clip or object or a clip on no layer or an unmanaged one.
    std::shared_ptr<AudibleSound> Play(const std::shared_ptr<SoundClip>& sound, eng::Object* playOn,
                                       bool tryToReUse);
    std::shared_ptr<AudibleSound> Play(const std::shared_ptr<SoundClip>& sound);
    // A task for the caller to start: plays after `delayInSeconds` of game time.
    eng::Task PlayWithDelay(std::shared_ptr<SoundClip> sound, eng::Object* playOn,
                            float delayInSeconds);
    eng::Task PlayWithDelay(std::shared_ptr<SoundClip> sound, float delayInSeconds);

    std::vector<std::shared_ptr<AudibleSound>> getAudibleSounds() const {
        return currentlyPlayingSounds;
    }
    std::vector<std::shared_ptr<AudibleSound>> getAudibleSoundByName(const std::string& name) const;
    std::vector<std::shared_ptr<AudibleSound>> getAudibleSoundsByLayer(
        const std::shared_ptr<SoundLayer>& layer) const;
    std::vector<std::shared_ptr<AudibleSound>> getAudibleSoundsByLayer(
        const std::string& layerName) const;

    void StopAll();
    // Whether a playing sound plays this very clip and its source is playing.
    bool IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const;
    // Destroys the audio sources of the idle pooled sounds and drops them from the pool.
    void CleanUp();

    eng::Object* DefaultObject() const { return defaultObject.get(); }

private:
    friend class SoundLayer;
    friend class AudibleSound;

    // The manager if one exists; never makes one.
    static SoundManager* current() { return instance.get(); }
    // The default layers at the settings' volumes, when the settings are bound.
    void takeStoredVolumes();
    void addPlaying(const std::shared_ptr<AudibleSound>& sound);
    // From the current manager's playing list, if there is a manager.
    static void removePlaying(const AudibleSound& sound);
    static eng::Task playLater(std::shared_ptr<SoundManager> manager,
                               std::shared_ptr<SoundClip> sound, eng::Ref<eng::Object> playOn,
                               float delayInSeconds);

    static std::shared_ptr<SoundManager> instance;
    static eng::Ref<eng::AudioMixerGroup> mixer;

    std::vector<std::shared_ptr<SoundLayer>> layers;
    std::vector<std::shared_ptr<AudibleSound>> currentlyPlayingSounds;
    std::vector<std::shared_ptr<AudibleSound>> persistentAudibleList;
    eng::Ref<eng::Object> defaultObject;
};

}  // namespace TavroUtils::Sound
