/*
 * Connects SDL's audio thread to the mixer. The constructor opens a paused output and records the
 * rate it got, start() publishes the mixer and unpauses, and from then on SDL calls back for each
 * block. The atomic mixer pointer is the only state handed between the two threads here.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/audio/mixer.h"

namespace eng {

AudioDevice::AudioDevice(std::uint32_t wantedRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw AudioDeviceError(SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(wantedRate);
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::CHANNELS;
    want.samples = 512;  // about 10 ms: short enough for taps to sound at once
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from the request; SDL converts format and channels if the hardware
    // needs it, so the callback can rely on stereo floats.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id_ == 0) {
        // Copied before the shutdown call, which could change SDL's error text. The destructor
        // does not run when a constructor throws, so the subsystem is released here.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioDeviceError(error);
    }
    rate_ = static_cast<std::uint32_t>(have.freq);
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::start(Mixer& mixer) {
    // The pointer is stored before the device is unpaused, so the first callback after that finds
    // its mixer.
    mixer_.store(&mixer, std::memory_order_release);
    SDL_PauseAudioDevice(id_, 0);
}

void AudioDevice::callback(void* self, unsigned char* stream, int bytes) {
    Mixer* mixer = static_cast<AudioDevice*>(self)->mixer_.load(std::memory_order_acquire);
    // Bytes to frames: with two channels of 4-byte floats, 4096 bytes are 512 frames.
    const auto frames = static_cast<std::uint32_t>(bytes) / (Mixer::CHANNELS * sizeof(float));
    if (!mixer) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    mixer->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace eng
