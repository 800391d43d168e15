#pragma once
// The chameleon tongue game (cap6game2): levels played in order, each a copy of a level
// template (CameleonTongueGame), won by pulling the disc onto the chameleon with its
// tongue (CameleonController). The replay button shows the current level afresh. There
// are no hearts: after the last level the game is won.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"
#include "src/interface/MainGameScript.h"

namespace Games::cap6game2 {

class CameleonTongueGame;

class CameleonTongueLevelManager : public TavroUtils::Interface::MainGameScript {
public:
    eng::Ref<eng::AudioClip> clickFX;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::Object> replayButton;
    // In play order, easiest first.
    std::vector<eng::Template> levels;
    int currentLevelIndex = 0;
    // The live copy of the current level.
    eng::Ref<CameleonTongueGame> currentLevel;

    static void describe(eng::Describe<CameleonTongueLevelManager>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void showLevel();
    void onLevelDone(int index);
    void onSound(int type);
    void onCaught() { usefulTap(); }

    Sfx clickFXClip, goodFXClip;
};

}  // namespace Games::cap6game2
