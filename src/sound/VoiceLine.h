#pragma once
// One spoken line played on the "VOICE" layer at the stored voice volume: a clip read from
// the content by path (a missing or unreadable clip warns once and stays silent), said
// from its start each time, a saying under way stopped first. The clip is registered again
// with a sound manager made since the last saying (every game starts the sounds afresh).
//
//   VoiceLine line;
//   line.load(engine, "sounds/instructions/poarta.wav", "the grown-up gate's instructions");
//   line.say();

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

namespace eng {
class Engine;
}

namespace TavroUtils::Sound {

class AudibleSound;
class SoundClip;

class VoiceLine {
public:
    // `what` names the line in the warnings.
    void load(eng::Engine& engine, const std::string& path, const std::string& what);
    bool loaded() const { return static_cast<bool>(clip_); }
    // Registers the clip with the current sound manager ahead of the first saying, so that
    // saying it later in play registers nothing.
    void prepare();
    void say();
    void stop();

private:
    eng::Ref<eng::AudioClip> clip_;
    std::shared_ptr<SoundClip> registered_;
    std::shared_ptr<AudibleSound> saying_;
};

}  // namespace TavroUtils::Sound
