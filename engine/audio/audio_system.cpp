/*
 * Owns the voices that audio sources play through and carries their commands to the mixer.
 * Commands are numbered per voice and either enter the mixer's queue or wait behind earlier ones,
 * to be applied by a later render. The mixer holds plain pointers to clip data, so a replaced
 * clip's shared owner is parked until the voice's report shows that the replacing command was
 * applied. Once a frame, input() hands over what waits, mixes here if there is no device, and then
 * drops the parked clips that are done with.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

AudioSystem& AudioSystem::of(Engine& engine) {
    return install(engine, Output::Virtual);
}

AudioSystem& AudioSystem::install(Engine& engine, Output output) {
    if (auto* s = engine.system<AudioSystem>()) return *s;
    return engine.addSystem(std::make_unique<AudioSystem>(engine, output));
}

AudioSystem::AudioSystem(Engine& engine, Output output) {
    if (output == Output::Device) {
        try {
            device_ = std::make_unique<AudioDevice>(VIRTUAL_RATE);
        } catch (const AudioDeviceError& e) {
            log::warning(std::string("No sound device (") + e.what() + "); the book runs silent");
        }
    }
    mixer_ = std::make_unique<Mixer>(device_ ? device_->sampleRate() : VIRTUAL_RATE, MAX_VOICES,
                                     MAX_GROUPS);
    slots_.resize(MAX_VOICES);
    freeVoices_.reserve(MAX_VOICES);
    for (std::uint32_t v = MAX_VOICES; v > 0; --v) freeVoices_.push_back(v - 1);
    block_.resize(static_cast<std::size_t>(BLOCK_FRAMES) * Mixer::CHANNELS);
    // Counts from the current game time: at 48 kHz, a system made at 2 s starts at frame 96000 and
    // does not mix the two seconds before it.
    renderedFrames_ = std::llround(engine.time().time * mixer_->sampleRate());
    if (device_) device_->start(*mixer_);
}

AudioSystem::~AudioSystem() {
    // Members go in reverse order of declaration, which would destroy the mixer while the device
    // could still be reading it.
    device_.reset();  // no callback runs past this point
}

AudioMixerGroup& AudioSystem::createGroup(std::string name) {
    if (findGroup(name)) throw std::invalid_argument("an output group named " + name + " exists");
    // Slot 0 takes one of the mixer's groups, so 64 leave room for 63 named ones.
    if (groups_.size() + 1 >= mixer_->groupCount())
        throw std::length_error("no more than " + std::to_string(MAX_GROUPS - 1) +
                                " output groups");
    const auto slot = static_cast<std::uint16_t>(groups_.size() + 1);  // 0 is ungrouped
    groups_.push_back(
        std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), *mixer_, slot)));
    return *groups_.back();
}

AudioMixerGroup* AudioSystem::findGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

void AudioSystem::input(Engine& engine) {
    if (device_) {
        flushWaiting();
    } else {
        renderVirtual(engine.time().time);
    }
    dropRetired();
}

std::optional<std::uint32_t> AudioSystem::acquireVoice() {
    if (freeVoices_.empty()) {
        if (!warnedFull_)
            log::warning("More than " + std::to_string(MAX_VOICES) +
                         " audio sources are in use; further ones stay silent");
        warnedFull_ = true;
        return std::nullopt;
    }
    const std::uint32_t v = freeVoices_.back();
    freeVoices_.pop_back();
    return v;
}

void AudioSystem::releaseVoice(std::uint32_t voice) {
    VoiceCommand silence;
    silence.voice = voice;
    submit(silence, nullptr);
    // The next owner's commands carry later numbers, so this owner's reports never pass
    // for theirs.
    freeVoices_.push_back(voice);
}

std::uint32_t AudioSystem::submit(VoiceCommand command,
                                  const std::shared_ptr<const ClipSamples>& clip) {
    Slot& slot = slots_[command.voice];
    // Wraps within 31 bits, the width a voice report has for it.
    slot.seq = (slot.seq + 1) & 0x7FFFFFFFu;
    command.seq = slot.seq;
    command.clip = clip.get();
    if (clip != slot.clip) {
        // The old clip is kept under the number of the command that replaces it; once that is
        // reported, the mixer has stopped reading it.
        if (slot.clip) retired_.push_back({command.voice, command.seq, std::move(slot.clip)});
        slot.clip = clip;
    }
    flushWaiting();
    // With older commands still waiting, a new one must queue behind them, or a stale state would
    // be applied last.
    if (!waiting_.empty() || !mixer_->submit(command)) waiting_.push_back(command);
    return command.seq;
}

void AudioSystem::flushWaiting() {
    std::size_t handed = 0;
    while (handed < waiting_.size() && mixer_->submit(waiting_[handed])) ++handed;
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(handed));
}

void AudioSystem::renderVirtual(double gameTime) {
    const std::int64_t target = std::llround(gameTime * mixer_->sampleRate());
    // At least one render, so commands given in a frame of no time still apply.
    do {
        flushWaiting();
        // Time that stands still or runs back gives 0 frames; a step of 0.05 s at 48 kHz, 2400
        // frames, is mixed as 1024, 1024 and 352.
        const auto frames = static_cast<std::uint32_t>(
            std::clamp<std::int64_t>(target - renderedFrames_, 0, BLOCK_FRAMES));
        mixer_->render(block_.data(), frames);
        if (frames > 0 && mixed.hasListeners())
            mixed.raise(std::span<const float>(block_.data(), frames * Mixer::CHANNELS));
        renderedFrames_ += frames;
    } while (renderedFrames_ < target || !waiting_.empty());
}

void AudioSystem::dropRetired() {
    std::erase_if(retired_, [this](const Retired& r) {
        return seqReached(mixer_->report(r.voice).seq, r.seq);
    });
}

}  // namespace eng
