/*
 * Mixes the playing voices into one stereo block and reports where they stand. A render first
 * drains the command queue into the voices, then sums those listed in active_, and last publishes
 * their states for the main thread. Once constructed, voices and both index lists change only
 * within render(); what crosses between threads goes through the command queue, the atomic reports
 * and the atomic group volumes. A voice is in active_ exactly while its playing flag is set, and
 * setPlaying() keeps the two in step.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

namespace eng {

Mixer::Mixer(std::uint32_t sampleRate, std::uint32_t voiceCount, std::uint32_t groupCount,
             std::size_t commandCapacity)
    : rate_(sampleRate),
      groupCount_(std::max<std::uint32_t>(groupCount, 1)),
      voices_(voiceCount),
      reports_(new std::atomic<std::uint64_t>[voiceCount]),
      groupVolumes_(new std::atomic<float>[groupCount_]),
      commands_(commandCapacity) {
    // Room for every voice up front, so growing these lists never allocates on the mixing thread.
    active_.reserve(voiceCount);
    touched_.reserve(voiceCount);
    for (std::uint32_t i = 0; i < voiceCount; ++i) reports_[i].store(0);
    for (std::uint32_t g = 0; g < groupCount_; ++g) groupVolumes_[g].store(1.0f);
}

VoiceReport Mixer::report(std::uint32_t voice) const {
    // One atomic word holds all three fields, so a reader never sees the number of one render with
    // the position of another.
    const std::uint64_t r = reports_[voice].load(std::memory_order_acquire);
    return {static_cast<std::uint32_t>(r >> 33), ((r >> 32) & 1) != 0,
            static_cast<std::uint32_t>(r)};
}

void Mixer::setGroupVolume(std::uint16_t group, float volume) {
    if (group == 0 || group >= groupCount_) return;
    groupVolumes_[group].store(volume, std::memory_order_relaxed);
}

void Mixer::render(float* out, std::uint32_t frames) {
    VoiceCommand command;
    while (commands_.pop(command)) apply(command);

    std::fill(out, out + static_cast<std::size_t>(frames) * CHANNELS, 0.0f);
    for (std::size_t i = 0; i < active_.size();) {
        const std::uint32_t index = active_[i];
        Voice& v = voices_[index];
        const float gain = v.gain * groupVolumes_[v.group].load(std::memory_order_relaxed);
        if (mix(v, out, frames, gain)) {
            ++i;
        } else {
            setPlaying(index, false);  // the last active voice moves into slot i
            touch(index);
        }
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(frames) * CHANNELS; ++k)
        out[k] = std::clamp(out[k], -1.0f, 1.0f);

    for (std::uint32_t index : active_) publish(index);
    for (std::uint32_t index : touched_) {
        voices_[index].touched = false;
        publish(index);
    }
    touched_.clear();
}

void Mixer::apply(const VoiceCommand& c) {
    if (c.voice >= voices_.size()) return;
    Voice& v = voices_[c.voice];
    // The same clip keeps its position, so a command that only changes gain or loop does not
    // restart it.
    if (c.clip != v.clip) {
        v.clip = c.clip;
        v.frame = 0;
        v.phase = 0;
    }
    if (c.seekFrame >= 0) {
        v.frame =
            v.clip ? static_cast<std::uint32_t>(std::min<std::int64_t>(c.seekFrame, v.clip->frames))
                   : 0;
        v.phase = 0;
    }
    v.gain = c.gain;
    v.group = c.group < groupCount_ ? c.group : 0;
    v.loop = c.loop;
    v.seq = c.seq;
    // An empty clip does not play, which keeps the remainders by clip length in mixing from
    // dividing by zero.
    setPlaying(c.voice, c.playing && v.clip && v.clip->frames > 0);
    touch(c.voice);
}

void Mixer::setPlaying(std::uint32_t index, bool playing) {
    Voice& v = voices_[index];
    if (v.playing == playing) return;
    v.playing = playing;
    if (playing) {
        v.activeSlot = static_cast<std::uint32_t>(active_.size());
        active_.push_back(index);
    } else {
        // The last entry fills the gap: stopping voice 7 in {4, 7, 9} leaves {4, 9} and gives
        // voice 9 slot 1.
        const std::uint32_t last = active_.back();
        active_[v.activeSlot] = last;
        voices_[last].activeSlot = v.activeSlot;
        active_.pop_back();
    }
}

void Mixer::touch(std::uint32_t index) {
    if (voices_[index].touched) return;
    voices_[index].touched = true;
    touched_.push_back(index);
}

bool Mixer::mix(Voice& v, float* out, std::uint32_t frames, float gain) {
    const ClipSamples& c = *v.clip;
    if (c.released.load(std::memory_order_relaxed)) {
        v.frame = 0;
        v.phase = 0;
        return false;
    }
    if (c.sampleRate != rate_) {
        mixResampled(v, out, frames, gain);
    } else {
        std::uint32_t done = 0;
        while (done < frames) {
            if (v.frame >= c.frames) {
                if (!v.loop) break;
                v.frame = 0;
            }
            // Runs to the end of the block or the clip, whichever is nearer: a looping 1000-frame
            // clip at frame 900 fills 256 frames with 100 from its end and 156 from its start.
            const std::uint32_t count = std::min(frames - done, c.frames - v.frame);
            const float* src = c.samples.data() + static_cast<std::size_t>(v.frame) * c.channels;
            float* dst = out + static_cast<std::size_t>(done) * CHANNELS;
            if (c.channels == 2) {
                for (std::size_t k = 0; k < 2 * static_cast<std::size_t>(count); ++k)
                    dst[k] += gain * src[k];
            } else {
                for (std::size_t k = 0; k < count; ++k) {
                    const float s = gain * src[k];
                    dst[2 * k] += s;
                    dst[2 * k + 1] += s;
                }
            }
            v.frame += count;
            done += count;
        }
    }
    // A clip that runs out exactly at the block's end is finished now, so its end is reported
    // after this render and not the next.
    if (v.frame >= c.frames) {
        if (!v.loop) {
            v.frame = 0;
            v.phase = 0;
            return false;
        }
        v.frame %= c.frames;
    }
    return true;
}

void Mixer::mixResampled(Voice& v, float* out, std::uint32_t frames, float gain) {
    const ClipSamples& c = *v.clip;
    const float* s = c.samples.data();
    const float step = 1.0f / static_cast<float>(rate_);
    for (std::uint32_t i = 0; i < frames; ++i) {
        if (v.frame >= c.frames) {
            if (!v.loop) return;
            v.frame %= c.frames;
        }
        std::uint32_t next = v.frame + 1;
        // Past the last frame, a loop blends towards its first frame and a single play holds the
        // last, so no read goes beyond the data.
        if (next >= c.frames) next = v.loop ? 0 : v.frame;
        const float t = static_cast<float>(v.phase) * step;
        float* dst = out + static_cast<std::size_t>(i) * CHANNELS;
        if (c.channels == 2) {
            for (std::size_t ch = 0; ch < 2; ++ch) {
                const float a = s[2 * static_cast<std::size_t>(v.frame) + ch];
                const float b = s[2 * static_cast<std::size_t>(next) + ch];
                dst[ch] += gain * (a + (b - a) * t);
            }
        } else {
            const float a = s[v.frame], b = s[next];
            const float x = gain * (a + (b - a) * t);
            dst[0] += x;
            dst[1] += x;
        }
        // Whole frames of the clip passed so far: output frames * clip rate / device rate.
        v.phase += c.sampleRate;
        // For a 24 kHz clip at 48 kHz, phase runs 0, 24000, 0, so every second output frame lies
        // halfway between two clip frames; a 96 kHz clip advances two frames a pass.
        while (v.phase >= rate_) {
            v.phase -= rate_;
            ++v.frame;
        }
    }
}

void Mixer::publish(std::uint32_t index) {
    const Voice& v = voices_[index];
    // Bits 33 to 63 hold the number, bit 32 the playing flag and the low 32 the frame: number 3,
    // playing, at frame 5 packs to 0x700000005.
    const std::uint64_t packed = (static_cast<std::uint64_t>(v.seq & 0x7FFFFFFFu) << 33) |
                                 (static_cast<std::uint64_t>(v.playing) << 32) | v.frame;
    reports_[index].store(packed, std::memory_order_release);
}

}  // namespace eng
