#pragma once
// The cube popper game (cap6game5): the levels, copies of their templates, are played one
// after another; the cube at rest on the finish block of the last level wins. A cube on
// the ground plays the level again; the game cannot be lost. The replay button plays the
// level again from its start while it is being played.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "games/CubePoperLevelManager/CubePoper.h"
#include "src/interface/MainGameScript.h"
#include "src/sound/SoundManager.h"

namespace Games::cap6game5 {

class CubePoperLevelManager : public TavroUtils::Interface::MainGameScript {
public:
    eng::Ref<eng::AudioClip> popFX;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    eng::Ref<eng::Object> replayButton;
    std::vector<eng::Ref<CubePoper>> levels;
    int currentLevelIndex = 0;
    eng::Ref<CubePoper> currentLevel;
    std::shared_ptr<TavroUtils::Sound::SoundManager> sManager;
    Sfx popFXClip, goodFXClip, badFXClip;

    static void describe(eng::Describe<CubePoperLevelManager>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void showLevel();
    void onLevelDone(int index);
    void onSound(int type);
    void onRightPop() { usefulTap(); }
};

}  // namespace Games::cap6game5
