#pragma once
// The rotating grid game (cap6game6): the levels, copies of their templates, are played one
// after another and the last one ended wins; there are no hearts. The replay button plays
// the level again from its start at any time; a chameleon sways beside the grid. A level
// that a wrong order of moves has made impossible to end shows its way out at once
// (LevelWayOut): a voice says so, the replay button pulses, and the level starts again
// when the child leaves it alone for a few seconds.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "games/RotateGridPoperLevelManager/RotateGridPoper.h"
#include "src/interface/LevelWayOut.h"
#include "src/interface/MainGameScript.h"
#include "src/sound/SoundManager.h"

namespace Games::cap6game6 {

class RotateGridPoperLevelManager : public TavroUtils::Interface::MainGameScript {
public:
    eng::Ref<eng::AudioClip> popFX;
    eng::Ref<eng::AudioClip> clickFX;
    eng::Ref<eng::Object> replayButton;
    std::vector<eng::Ref<RotateGridPoper>> levels;
    int currentLevelIndex = 0;
    eng::Ref<eng::Object> cameleonPlacement;
    std::shared_ptr<TavroUtils::Sound::SoundManager> sManager;
    Sfx popFXClip, clickFXClip;
    eng::Ref<RotateGridPoper> currentLevel;

    TavroUtils::Interface::LevelWayOut& wayOut() { return *wayOut_; }

    static void describe(eng::Describe<RotateGridPoperLevelManager>& d);

    void nextRightMove(TavroUtils::Interface::RightMove& move) override;

protected:
    void start() override;

private:
    void showLevel();
    void onLevelDone(int index);
    void onSound(int type);
    void onMoved() { usefulTap(); }
    void onCannotEnd();

    // Kept for its room: the faces of a group, while a move is looked for.
    eng::KeptVector<TavroUtils::Visual::ObjectSequence*> group_;
    eng::Ref<TavroUtils::Interface::LevelWayOut> wayOut_;
};

}  // namespace Games::cap6game6
