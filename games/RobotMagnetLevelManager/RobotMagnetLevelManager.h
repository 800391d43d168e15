#pragma once
// The robot magnet game: one of the authors' levels, picked at random, is played; reaching
// the bad robot wins. The game cannot be lost.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"
#include "games/RobotMagnetLevelManager/RobotMagnet.h"
#include "src/interface/MainGameScript.h"

namespace Games::cap6game7 {

class RobotMagnetLevelManager : public TavroUtils::Interface::MainGameScript {
public:
    eng::Ref<eng::AudioClip> clickFX;
    eng::Ref<eng::AudioClip> goodFX;
    std::vector<eng::Template> levels;
    eng::Ref<RobotMagnet> currentLevel;

    static void describe(eng::Describe<RobotMagnetLevelManager>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void onLevelDone();
    void onDoSound(int type);
    void onSteered() { usefulTap(); }

    Sfx clickFXClip, goodFXClip;
};

}  // namespace Games::cap6game7
