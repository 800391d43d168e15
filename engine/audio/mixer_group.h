#pragma once
// An output group: a named volume that every source routed to it is multiplied by.
// Groups are made by the AudioSystem and live as long as it does.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"

namespace eng {

class Mixer;

class AudioMixerGroup : public Tracked {
public:
    const std::string& name() const { return name_; }
    float volume() const { return volume_; }
    // Clamped to 0..1; takes effect from the next mixed block.
    void setVolume(float volume);

    // The group's number in the mixer.
    std::uint16_t slot() const { return slot_; }

private:
    friend class AudioSystem;
    AudioMixerGroup(std::string name, Mixer& mixer, std::uint16_t slot)
        : name_(std::move(name)), mixer_(mixer), slot_(slot) {}

    std::string name_;
    Mixer& mixer_;
    std::uint16_t slot_;
    float volume_ = 1;
};

}  // namespace eng
