#pragma once
// The engine's sound: the mixer, its output, the output groups and the voices that audio
// sources play through.
//
// Output is either the sound card (mixed on SDL's callback thread) or a virtual device
// that mixes on the main thread at the start of every frame, exactly as many frames as
// game time has advanced (48 kHz). With the virtual device, positions, completion times
// and mixed samples follow game time exactly, which is what tests and headless runs use.
// When the sound card cannot be opened the book runs on the virtual device, silent, after
// one warning.
//
// Commands from the main thread reach the mixer through a lock-free queue; should it be
// full, they wait in order on the main thread and are handed over at the next frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_samples.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_group.h"
#include "engine/core/event.h"
#include "engine/core/system.h"

namespace eng {

class AudioDevice;

class AudioSystem : public System {
public:
    enum class Output { Virtual, Device };

    static constexpr std::uint32_t VIRTUAL_RATE = 48000;
    static constexpr std::uint32_t MAX_VOICES = 1024;
    static constexpr std::uint32_t MAX_GROUPS = 64;
    static constexpr std::uint32_t BLOCK_FRAMES = 1024;

    // The engine's audio system, made with the virtual device on first use.
    static AudioSystem& of(Engine& engine);
    // Makes the engine's audio system with the given output; call it before anything plays.
    // An audio system that already exists is returned as it is.
    static AudioSystem& install(Engine& engine, Output output);

    AudioSystem(Engine& engine, Output output);
    ~AudioSystem() override;

    std::uint32_t sampleRate() const { return mixer_->sampleRate(); }
    // True when the sound card plays.
    bool hasDevice() const { return device_ != nullptr; }

    // A new output group at volume 1; names are unique (std::invalid_argument otherwise).
    AudioMixerGroup& createGroup(std::string name);
    AudioMixerGroup* findGroup(std::string_view name) const;

    // Virtual device only: each mixed block of interleaved stereo samples, in order.
    Event<void(std::span<const float>)> mixed;

    void input(Engine& engine) override;

private:
    friend class AudioSource;

    struct Slot {
        std::shared_ptr<const ClipSamples> clip;  // what the last command gave the mixer
        std::uint32_t seq = 0;
    };
    // Data the mixer may still read, kept until it has applied command `seq` of `voice`.
    struct Retired {
        std::uint32_t voice;
        std::uint32_t seq;
        std::shared_ptr<const ClipSamples> clip;
    };

    std::optional<std::uint32_t> acquireVoice();
    void releaseVoice(std::uint32_t voice);
    // Fills in the sequence number and the clip, hands the command over; returns the number.
    std::uint32_t submit(VoiceCommand command, const std::shared_ptr<const ClipSamples>& clip);
    VoiceReport report(std::uint32_t voice) const { return mixer_->report(voice); }

    void flushWaiting();
    void renderVirtual(double gameTime);
    void dropRetired();

    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<Mixer> mixer_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeVoices_;
    std::vector<Retired> retired_;
    std::vector<VoiceCommand> waiting_;  // commands the full queue did not take yet
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<float> block_;
    std::int64_t renderedFrames_ = 0;
    bool warnedFull_ = false;
};

}  // namespace eng
