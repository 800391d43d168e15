#pragma once
// A headless engine with a few constant-level clips. Frames advance by 1/32 s, which binary
// floating point holds exactly, so game time lands on whole seconds and completion times
// can be checked to the frame.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Sound::testing {

constexpr float STEP = 1.0f / 32;

inline std::unique_ptr<eng::AudioClip> constantClip(const char* name, float seconds,
                                                    float level = 0.5f) {
    const auto frames = static_cast<std::size_t>(seconds * 48000);
    return eng::AudioClip::fromSamples(name, 48000, 1, std::vector<float>(frames, level));
}

class SoundTest : public ::testing::Test {
protected:
    eng::Engine engine;
    std::unique_ptr<eng::AudioClip> tone = constantClip("tone", 2.0f);
    std::unique_ptr<eng::AudioClip> beep = constantClip("beep", 0.5f);

    std::shared_ptr<SoundManager> manager() const { return SoundManager::getInstance(); }
    // Runs `seconds` of game time in frames of STEP.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5f); ++i) engine.step(STEP);
    }
    static std::size_t sourcesOn(const eng::Object* object) {
        return object ? object->getComponents<eng::AudioSource>().size() : 0;
    }
};

}  // namespace TavroUtils::Sound::testing
