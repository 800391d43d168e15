#pragma once
// Decoded sound data as the mixer reads it: interleaved float samples of one or two
// channels. Shared between an AudioClip and the voices that play it, so a released clip's
// data stays alive until the mixer has let go of it.

#include <atomic>
#include <cstdint>
#include <vector>

namespace eng {

struct ClipSamples {
    std::vector<float> samples;  // frames * channels values
    std::uint32_t frames = 0;
    std::uint32_t channels = 1;  // 1 or 2
    std::uint32_t sampleRate = 48000;
    // Set when the clip is released: the mixer stops the voices that play it.
    mutable std::atomic<bool> released{false};
};

}  // namespace eng
