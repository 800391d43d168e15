#pragma once
// A component that plays one clip on its object, through the engine's mixer.
//
//   auto& source = object.addComponent<eng::AudioSource>();
//   source.setClip(click);
//   source.play();                 // from the start, or on from where pause() left it
//   source.setTime(1.5f);          // seek, in seconds
//
// Playing, position and loop are the mixer's: a clip that ends stops by itself and its
// position returns to 0. Until the mixer has taken a command, the source reports the state
// the command asked for, so reads right after a call see its effect. The source sounds
// while it exists, whether enabled or not; destroying it, or releasing its clip, silences it.
//
// Scene files set "clip" (a content path), "volume" and "loop".

#include <cstdint>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_group.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const Ref<AudioClip>& clip() const { return clip_; }
    // A new clip stops the source; it plays from its start.
    void setClip(Ref<AudioClip> clip);

    float volume() const { return volume_; }
    // Clamped to 0..1.
    void setVolume(float volume);

    bool loop() const { return loop_; }
    void setLoop(bool loop);

    // The output group the source is mixed into (its volume multiplies the source's), or none.
    AudioMixerGroup* outputGroup() const { return group_.get(); }
    void setOutputGroup(AudioMixerGroup* group);

    // Starts, or resumes a paused source; a source that is playing carries on.
    void play();
    // Stops where it is; play() resumes there.
    void pause();
    // Stops and goes back to the start.
    void stop();
    bool isPlaying() const;
    // How many times play() set the source going (from a stop or a pause): a source that is
    // replayed again and again counts each time.
    std::uint32_t starts() const { return starts_; }

    // Position in the clip, in seconds; setting it is clamped to 0..length.
    float time() const;
    void setTime(float seconds);

    static void describe(Describe<AudioSource>& d);

private:
    struct State {
        bool playing = false;
        std::uint32_t frame = 0;
    };

    State current() const;
    // Tells the mixer the whole wanted state, after the predicted state was set.
    void send(std::int64_t seekFrame);
    // Re-sends the state after a change of volume, loop or group.
    void resend();

    Ref<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    Ref<AudioMixerGroup> group_;

    AudioSystem* system_ = nullptr;
    std::optional<std::uint32_t> voice_;
    std::uint32_t seq_ = 0;  // of the last command sent
    std::uint32_t starts_ = 0;
    // What the last command asked for, reported until the mixer has applied it.
    State predicted_;
};

}  // namespace eng
