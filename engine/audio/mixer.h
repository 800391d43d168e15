#pragma once
// The mixer: sums the playing voices into interleaved stereo float at the device's rate,
// resampling clips of other rates linearly.
//
// Two threads meet here without locks. The main thread describes what each voice should
// do by submitting commands (each carries the voice's whole wanted state and a sequence
// number) and sets group volumes; the mixing thread (the device's callback, or the main
// thread itself for the virtual device) applies the commands at the start of each
// render() and, after mixing, publishes every touched voice's state with the sequence
// number of the last command it applied. A reader thus knows whether a report already
// reflects its latest command.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/clip_samples.h"
#include "engine/audio/spsc_queue.h"

namespace eng {

struct VoiceCommand {
    static constexpr std::int64_t KEEP_POSITION = -1;

    std::uint32_t voice = 0;
    std::uint32_t seq = 0;              // 31 bits, counted per voice
    const ClipSamples* clip = nullptr;  // a change of clip starts it at frame 0
    float gain = 1;
    std::uint16_t group = 0;  // 0: no group
    bool playing = false;
    bool loop = false;
    std::int64_t seekFrame = KEEP_POSITION;
};

// A voice's state after the last render, as the main thread reads it.
struct VoiceReport {
    std::uint32_t seq = 0;
    bool playing = false;
    std::uint32_t frame = 0;  // position in the clip's frames; 0 once a clip has ended
};

// Whether sequence number `reported` is `wanted` or later (31-bit counters that wrap).
inline bool seqReached(std::uint32_t reported, std::uint32_t wanted) {
    return ((reported - wanted) & 0x7FFFFFFFu) < 0x40000000u;
}

class Mixer {
public:
    static constexpr std::uint32_t CHANNELS = 2;

    Mixer(std::uint32_t sampleRate, std::uint32_t voiceCount, std::uint32_t groupCount,
          std::size_t commandCapacity = 8192);

    std::uint32_t sampleRate() const { return rate_; }
    std::uint32_t voiceCount() const { return static_cast<std::uint32_t>(voices_.size()); }
    std::uint32_t groupCount() const { return groupCount_; }

    // -- Main thread --
    // False when the command queue is full; the caller keeps the command and retries.
    bool submit(const VoiceCommand& command) { return commands_.push(command); }
    VoiceReport report(std::uint32_t voice) const;
    // Group 0 is the ungrouped output and stays at 1.
    void setGroupVolume(std::uint16_t group, float volume);

    // -- Mixing thread --
    // Applies the waiting commands, then writes `frames` stereo frames to `out`.
    void render(float* out, std::uint32_t frames);

private:
    struct Voice {
        const ClipSamples* clip = nullptr;
        float gain = 1;
        std::uint16_t group = 0;
        bool playing = false;
        bool loop = false;
        bool touched = false;
        std::uint32_t seq = 0;
        std::uint32_t frame = 0;
        std::uint32_t phase = 0;  // between frames, in 1/rate_ steps of the clip's rate
        std::uint32_t activeSlot = 0;
    };

    void apply(const VoiceCommand& c);
    void setPlaying(std::uint32_t index, bool playing);
    void touch(std::uint32_t index);
    // Mixes up to `frames` frames of the voice; false once it has ended.
    bool mix(Voice& v, float* out, std::uint32_t frames, float gain);
    void mixResampled(Voice& v, float* out, std::uint32_t frames, float gain);
    void publish(std::uint32_t index);

    std::uint32_t rate_;
    std::uint32_t groupCount_;
    std::vector<Voice> voices_;
    std::vector<std::uint32_t> active_;   // playing voices
    std::vector<std::uint32_t> touched_;  // voices to publish after this render
    std::unique_ptr<std::atomic<std::uint64_t>[]> reports_;
    std::unique_ptr<std::atomic<float>[]> groupVolumes_;
    SpscQueue<VoiceCommand> commands_;
};

}  // namespace eng
