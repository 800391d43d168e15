#pragma once
// Whether a sound has started on the "SFX" layer since this was made: a sound that was not
// playing then, or one that was and has been played again from an earlier point.
//
//   const SfxStarts starts;
//   tap("Pad/Key3");
//   EXPECT_TRUE(starts.any());

#include <algorithm>
#include <memory>
#include <vector>

#include "src/sound/AudibleSound.h"
#include "src/sound/SoundManager.h"

namespace tavro_test {

class SfxStarts {
public:
    SfxStarts() : before_(playing()) {}

    bool any() const {
        for (const Playing& now : playing()) {
            const auto was = std::find_if(before_.begin(), before_.end(),
                                          [&](const Playing& p) { return p.sound == now.sound; });
            if (was == before_.end() || now.at < was->at) return true;
        }
        return false;
    }

private:
    struct Playing {
        // Held, so that a sound made later cannot take the address of one that ended.
        std::shared_ptr<TavroUtils::Sound::AudibleSound> sound;
        float at;
    };

    static std::vector<Playing> playing() {
        using TavroUtils::Sound::SoundManager;
        std::vector<Playing> sounds;
        for (auto& sound : SoundManager::getInstance()->getAudibleSoundsByLayer(SoundManager::SFX))
            if (sound->isPlaying()) sounds.push_back({sound, sound->Position()});
        return sounds;
    }

    std::vector<Playing> before_;
};

}  // namespace tavro_test
