#pragma once
// One playback of a registered clip on a scene object. The sound owns an audio source on
// that object (made at its first play), follows its clip's layer volume, and announces the
// end of a playback through SoundComplete, timed by a completion wait that runs as a task
// of the object's SoundManagerEventProccessor.
//
// Sounds are shared objects made by AudibleSound::create (which plays at once), normally
// through SoundManager::Play or SoundClip::Play. A completion wait holds a checked handle to
// its sound, so a sound that is let go ends its wait silently.

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"

namespace TavroUtils::Sound {

class SoundClip;
class SoundManagerEventProccessor;

class AudibleSound : public eng::Tracked, public std::enable_shared_from_this<AudibleSound> {
    struct Made {};

public:
    // Makes the sound and plays it. When the sound cannot be set up (no clip, no object, or
    // a clip on no layer), logs "Sound contruction failed!" and returns a sound that cannot
    // play.
    static std::shared_ptr<AudibleSound> create(std::shared_ptr<SoundClip> sound,
                                                eng::Object* target);
    AudibleSound(Made, std::shared_ptr<SoundClip> sound, eng::Object* target);

    // The sound that finished.
    eng::Event<void(AudibleSound&)> SoundComplete;

    // The source's loop flag; false, and an error when set, before the source exists.
    bool loop() const;
    void setLoop(bool value);

    bool UpdateVolumeFromLayer() const { return _updateVolumeFromLayer; }
    // True listens to the layer's volume changes, false stops listening.
    void setUpdateVolumeFromLayer(bool value);

    bool isPlaying() const;
    float Length() const;
    // The source's volume; the engine keeps it within 0..1. The next layer volume change
    // overrides it.
    float ActualVolume() const;
    void setActualVolume(float value);
    // Seconds into the clip. Setting it clamps to the length and re-times the completion.
    float Position() const;
    void setPosition(float value);
    const std::shared_ptr<SoundClip>& Sound() const { return _sound; }
    std::string Name() const;

    // Starts or resumes playing, and (re)starts the completion wait.
    void Play();
    // Pauses where it is; no completion follows until the next Play.
    void Pause(bool removeFromPlaying);
    // Stops and rewinds without announcing completion.
    void Stop();
    // Destroys the audio source; a later Play makes a new one.
    void CleanUp();

private:
    void HandleVolumeChangedEvent(float newVolume);
    static eng::Task dispatchCompleteEvent(eng::Ref<AudibleSound> self, float seconds);
    void complete();
    // The wait lasts the rest of the clip from the source's position, computed now.
    void startCompletionWait();
    void stopCompletionWait();
    bool completionWaitRunning() const;

    std::shared_ptr<SoundClip> _sound;
    bool _updateVolumeFromLayer = true;
    eng::TaskHandle dispatcher;
    eng::Ref<eng::AudioSource> source;
    eng::Ref<eng::Object> target;
    eng::Ref<SoundManagerEventProccessor> proccessor;
};

}  // namespace TavroUtils::Sound
