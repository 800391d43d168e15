#pragma once
// The chameleon grid game (cap6game1): the levels, copies of their templates, are played
// one after another; eating the last popcorn of the last level wins. A zap by a barrier
// costs a heart and plays the level again; the last heart loses. The replay button plays
// the level again from its start, for free.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "games/CameleonGridLevelManager/CameleonGrid.h"
#include "src/gameutil/LifeHUD.h"
#include "src/interface/MainGameScript.h"
#include "src/sound/SoundManager.h"

namespace Games::cap6game1 {

class CameleonGridLevelManager : public TavroUtils::Interface::MainGameScript {
public:
    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifeHUD;
    eng::Ref<eng::AudioClip> pickupFX;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Ref<eng::Object> replayButton;
    std::vector<eng::Ref<CameleonGrid>> levels;
    int currentLevelIndex = 0;
    std::shared_ptr<TavroUtils::Sound::SoundManager> sManager;
    Sfx pickupFXClip, goodFXClip, badFXClip;
    eng::Ref<CameleonGrid> currentLevel;

    // The game ends and its level stops with it: no end of the level follows.
    void die(int state) override;

    static void describe(eng::Describe<CameleonGridLevelManager>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void showLevel();
    void onLevelDone(int index);
    void onSound(int type);
    void onStepped() { usefulTap(); }
};

}  // namespace Games::cap6game1
