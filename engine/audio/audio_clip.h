#pragma once
// A sound loaded from content: decoded once into float samples (WAV, OGG/Vorbis, OGG/Opus,
// FLAC, through libsndfile), named by its file name without the extension.
//
//   eng::Ref<eng::AudioClip> click = engine.assets().load<eng::AudioClip>("sounds/click.wav");
//
// Sounds of more than two channels are folded down to stereo when they are loaded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_samples.h"
#include "engine/core/asset.h"

namespace eng {

class AudioClip : public Asset {
public:
    // Sources that still play the clip fall silent.
    ~AudioClip() override;

    const std::string& name() const { return name_; }
    // In seconds; never shorter than the sound, so a wait of this long outlasts it.
    float length() const { return length_; }
    std::uint32_t frames() const { return data_->frames; }
    std::uint32_t channels() const { return data_->channels; }
    std::uint32_t sampleRate() const { return data_->sampleRate; }
    const std::shared_ptr<const ClipSamples>& samples() const { return data_; }

    static std::unique_ptr<AudioClip> loadFromFile(const std::string& fullPath, std::string& error);
    // A clip made in code: `interleaved` holds frames * channels samples (1 or 2 channels).
    static std::unique_ptr<AudioClip> fromSamples(std::string name, std::uint32_t sampleRate,
                                                  std::uint32_t channels,
                                                  std::vector<float> interleaved);

private:
    AudioClip(std::string name, std::shared_ptr<ClipSamples> data);

    std::string name_;
    std::shared_ptr<const ClipSamples> data_;
    float length_ = 0;
};

}  // namespace eng
