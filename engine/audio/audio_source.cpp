/*
 * Controls one mixer voice from the game side. Setters and transport calls update the predicted
 * state and send the whole state as one numbered command; reads use the mixer's report once it has
 * caught up with the last command, and the prediction until then. A voice is acquired at the first
 * send and kept until the source is destroyed.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/volume.h"
#include "engine/core/object.h"

namespace eng {

AudioSource::~AudioSource() {
    if (voice_) system_->releaseVoice(*voice_);
}

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop_);
}

void AudioSource::setClip(Ref<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    // A new clip leaves the source stopped at frame 0; it has to be played again.
    predicted_ = {};
    if (voice_) send(VoiceCommand::KEEP_POSITION);
}

void AudioSource::setVolume(float volume) {
    volume_ = clampVolume(volume);
    resend();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    resend();
}

void AudioSource::setOutputGroup(AudioMixerGroup* group) {
    group_ = group;
    resend();
}

void AudioSource::play() {
    if (!clip_) return;
    const State now = current();
    if (now.playing) return;
    ++starts_;
    // Starts from the current frame, so play() after pause() resumes.
    predicted_ = {true, now.frame};
    send(VoiceCommand::KEEP_POSITION);
}

void AudioSource::pause() {
    if (!voice_) return;
    predicted_ = {false, current().frame};
    send(VoiceCommand::KEEP_POSITION);
}

void AudioSource::stop() {
    predicted_ = {};
    if (voice_) send(0);
}

bool AudioSource::isPlaying() const {
    return clip_ && current().playing;
}

float AudioSource::time() const {
    if (!clip_) return 0;
    return static_cast<float>(current().frame) / static_cast<float>(clip_->sampleRate());
}

void AudioSource::setTime(float seconds) {
    if (!clip_) return;
    // Negative, infinite and NaN times become 0; times past the end become the clip's end. At
    // 44100 Hz, 1.5 seconds is frame 66150.
    const double wanted = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    const auto frame = static_cast<std::uint32_t>(
        std::min<std::int64_t>(std::llround(wanted * clip_->sampleRate()), clip_->frames()));
    predicted_ = {current().playing, frame};
    send(frame);
}

AudioSource::State AudioSource::current() const {
    if (!voice_) return predicted_;
    const VoiceReport r = system_->report(*voice_);
    // A report older than the last command would show the state before it, for example still
    // stopped right after play().
    if (seqReached(r.seq, seq_)) return {r.playing, r.frame};
    return predicted_;
}

void AudioSource::resend() {
    if (!voice_) return;
    // Taken before sending, because send() raises seq_ and so makes the present report count as
    // outdated.
    predicted_ = current();
    send(VoiceCommand::KEEP_POSITION);
}

void AudioSource::send(std::int64_t seekFrame) {
    if (!voice_) {
        system_ = &AudioSystem::of(engine());
        voice_ = system_->acquireVoice();
        if (!voice_) return;  // out of voices: silent, the predicted state stands
    }
    VoiceCommand c;
    c.voice = *voice_;
    c.gain = clampVolume(volume_);
    c.group = group_ ? group_->slot() : 0;
    // A source whose clip is missing is sent as not playing, whatever was predicted.
    c.playing = predicted_.playing && clip_;
    c.loop = loop_;
    c.seekFrame = seekFrame;
    seq_ = system_->submit(c, clip_ ? clip_->samples() : nullptr);
}

ENG_COMPONENT(AudioSource);

}  // namespace eng
