#pragma once
// The chameleon fishing game (cap6game3): levels played in order, each a copy of a level
// template (CameleonTongue), won by one line from the stick to the fish. A bad thing that
// cuts the line costs a heart; with the last heart the game is lost and the level stays in
// view, stopped. A second after a level is won the next one is shown; after the last the
// game is won.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/core/template_ref.h"
#include "src/gameutil/LifeHUD.h"
#include "src/interface/MainGameScript.h"

namespace Games::cap6game3 {

class CameleonFishingLevelManager : public TavroUtils::Interface::MainGameScript {
public:
    eng::Ref<TavroUtils::GameUtil::LifeHUD> lifeHUD;
    eng::Ref<eng::AudioClip> pickUpFX;
    eng::Ref<eng::AudioClip> goodFX;
    eng::Ref<eng::AudioClip> badFX;
    // In play order, easiest first.
    std::vector<eng::Template> levels;
    int currentLevelIndex = 0;
    // The live copy of the current level.
    eng::Ref<eng::Object> currentLevel;
    float levelDelay = 1;
    bool canClick = false;

    static void describe(eng::Describe<CameleonFishingLevelManager>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void addNextLevel();
    void onLevelDone(int doneIndex);
    void onSound(int type);
    eng::Task nextLevelLater();

    Sfx pickUpFXClip, goodFXClip, badFXClip;
};

}  // namespace Games::cap6game3
