#pragma once
// The sound card, through SDL: a stereo float output whose callback thread asks the mixer
// for each block. The device opens paused and plays once it has a mixer.

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace eng {

class Mixer;

class AudioDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioDevice {
public:
    // Opens the default output near `wantedRate`; throws AudioDeviceError when there is none.
    explicit AudioDevice(std::uint32_t wantedRate);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The rate the device accepted; the mixer must mix at it.
    std::uint32_t sampleRate() const { return rate_; }
    // Starts the callback feeding from `mixer`, which must outlive the device.
    void start(Mixer& mixer);

private:
    static void callback(void* self, unsigned char* stream, int bytes);

    std::uint32_t id_ = 0;
    std::uint32_t rate_ = 0;
    std::atomic<Mixer*> mixer_{nullptr};
};

}  // namespace eng
