/*
 * Builds immutable sound clips, either decoded from a file through libsndfile or from samples made
 * in code. Both ways fill a ClipSamples block with one or two interleaved channels and hand it to
 * the private constructor, which derives the length. The block is shared, so its memory can
 * outlive the clip; a flag in it tells the other holders that the clip is gone. Loading reports
 * failures through the error text, while fromSamples() throws.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

namespace eng {
namespace {

// Even channels go left, odd channels right, each side the mean of its channels.
std::vector<float> foldToStereo(const std::vector<float>& in, std::size_t frames, int channels) {
    std::vector<float> out(frames * 2);
    // With 5 channels, 0, 2 and 4 go left and 1 and 3 go right, so the divisors are 3 and 2. The
    // caller folds only more than two channels, so neither is zero.
    const int left = (channels + 1) / 2, right = channels / 2;
    for (std::size_t f = 0; f < frames; ++f) {
        float l = 0, r = 0;
        for (int c = 0; c < channels; ++c)
            (c % 2 == 0 ? l : r) += in[f * static_cast<std::size_t>(channels) + c];
        out[2 * f] = l / static_cast<float>(left);
        out[2 * f + 1] = r / static_cast<float>(right);
    }
    return out;
}

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

AudioClip::~AudioClip() {
    // Relaxed order is enough, as the flag publishes no other data. The samples are freed only
    // when the last shared pointer lets go.
    data_->released.store(true, std::memory_order_relaxed);
}

AudioClip::AudioClip(std::string name, std::shared_ptr<ClipSamples> data)
    : name_(std::move(name)), data_(std::move(data)) {
    // Read through data_, because the parameter has been moved from. Both factories have ruled out
    // a sample rate of 0.
    const double exact = static_cast<double>(data_->frames) / data_->sampleRate;
    length_ = static_cast<float>(exact);
    // Rounding to float can fall short: 30870 frames at 44100 Hz are 0.7 seconds, but the nearest
    // float is about 0.69999999, so the next one up is taken.
    if (static_cast<double>(length_) < exact)
        length_ = std::nextafter(length_, std::numeric_limits<float>::infinity());
}

std::unique_ptr<AudioClip> AudioClip::loadFromFile(const std::string& fullPath,
                                                   std::string& error) {
    // libsndfile wants the format field zeroed before it opens a file for reading.
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(fullPath.c_str(), SFM_READ, &info));
    if (!file) {
        // There is no handle after a failed open, so the library's own last error is asked for.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = "the file has no sound channels";
        return nullptr;
    }
    // Frame counts are kept in 32 bits, so this check must come before the casts below.
    if (info.frames < 0 || info.frames > std::numeric_limits<std::uint32_t>::max()) {
        error = "the sound is too long";
        return nullptr;
    }
    const auto frames = static_cast<std::size_t>(info.frames);
    std::vector<float> samples(frames * static_cast<std::size_t>(info.channels));
    // Counts in frames, not single samples: one frame holds a sample for every channel.
    const sf_count_t read = sf_readf_float(file.get(), samples.data(), info.frames);
    if (read < 0) {
        error = sf_strerror(file.get());
        return nullptr;
    }
    // Some encoded streams report more frames than they hold.
    const auto got = static_cast<std::size_t>(read);
    // Trimming to what was read keeps the sample count equal to frames times channels and leaves
    // no false silence at the end.
    samples.resize(got * static_cast<std::size_t>(info.channels));

    auto data = std::make_shared<ClipSamples>();
    data->frames = static_cast<std::uint32_t>(got);
    data->sampleRate = static_cast<std::uint32_t>(info.samplerate);
    data->channels = info.channels == 1 ? 1 : 2;
    data->samples =
        info.channels <= 2 ? std::move(samples) : foldToStereo(samples, got, info.channels);
    return std::unique_ptr<AudioClip>(
        new AudioClip(std::filesystem::path(fullPath).stem().string(), std::move(data)));
}

std::unique_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::uint32_t sampleRate,
                                                  std::uint32_t channels,
                                                  std::vector<float> interleaved) {
    if (channels < 1 || channels > 2) throw std::invalid_argument("a clip has 1 or 2 channels");
    if (sampleRate == 0) throw std::invalid_argument("a clip needs a sample rate");
    // Five samples in two channels, for example, would leave half a frame.
    if (interleaved.size() % channels != 0)
        throw std::invalid_argument("the samples do not fill whole frames");
    auto data = std::make_shared<ClipSamples>();
    data->frames = static_cast<std::uint32_t>(interleaved.size() / channels);
    data->channels = channels;
    data->sampleRate = sampleRate;
    data->samples = std::move(interleaved);
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data)));
}

}  // namespace eng
