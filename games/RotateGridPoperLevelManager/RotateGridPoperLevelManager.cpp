/*
 * Leads the player through the levels by swapping in a fresh copy of the current template and
 * listening to its events. The copy's sounds become clicks, cheers or a mark on the wrong face,
 * and its end moves currentLevelIndex on until the list runs out and the game is won. Replay, the
 * way out and the next level all go through showLevel(), which builds the level that the index
 * names at that moment.
 */
#include "games/RotateGridPoperLevelManager/RotateGridPoperLevelManager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "src/gameutil/LevelCopy.h"

namespace Games::cap6game6 {

void RotateGridPoperLevelManager::describe(eng::Describe<RotateGridPoperLevelManager>& d) {
    d.field("popFX", &RotateGridPoperLevelManager::popFX)
        .field("clickFX", &RotateGridPoperLevelManager::clickFX)
        .field("replayButton", &RotateGridPoperLevelManager::replayButton)
        .field("levels", &RotateGridPoperLevelManager::levels)
        .field("currentLevelIndex", &RotateGridPoperLevelManager::currentLevelIndex)
        .field("cameleonPlacement", &RotateGridPoperLevelManager::cameleonPlacement);
}

void RotateGridPoperLevelManager::start() {
    resetSounds();
    sManager = TavroUtils::Sound::SoundManager::getInstance();
    popFXClip = addSfx(popFX);
    clickFXClip = addSfx(clickFX);
    judgeSounds(popFXClip, nullptr);
    // Needed before showLevel(), which uses wayOut_ without a check.
    wayOut_ = &object().getOrAddComponent<TavroUtils::Interface::LevelWayOut>();
    if (replayButton)
        onTap(*replayButton, [this] {
            // Once the game is over, a replay would put a new level on the finished scene.
            if (gameIsDead) return;
            play(clickFXClip);
            showLevel();
        });
    // Sways by 15 degrees over three seconds and back again, with -1 for a loop without end.
    if (cameleonPlacement)
        eng::tween::rotate(*cameleonPlacement, {0, 0, 15}, 3)
            .setEase(eng::Ease::InOutSine)
            .setLoops(-1, eng::LoopType::Yoyo);
    showLevel();
}

void RotateGridPoperLevelManager::showLevel() {
    // A way out still waiting from the old copy must not restart the new one.
    wayOut_->cancel();
    progress(currentLevelIndex, static_cast<int>(levels.size()));
    RotateGridPoper* level = TavroUtils::GameUtil::replaceLevelCopy(engine(), currentLevel, levels,
                                                                    currentLevelIndex, object());
    if (!level) return;
    // The handlers are in place before the copy is switched on, because a level's start() can
    // already raise CannotEnd.
    level->LevelDone.add(this, &RotateGridPoperLevelManager::onLevelDone);
    level->DoSound.add(this, &RotateGridPoperLevelManager::onSound);
    level->Moved.add(this, &RotateGridPoperLevelManager::onMoved);
    level->CannotEnd.add(this, &RotateGridPoperLevelManager::onCannotEnd);
    level->object().setActive(true);
}

void RotateGridPoperLevelManager::onLevelDone(int index) {
    if (gameIsDead) return;
    // An index other than 0 leaves the level number alone, so the same level is shown again. With
    // three levels, the end of the last one makes the number 3, which fails the test below and
    // wins.
    if (index == 0) ++currentLevelIndex;
    progress(currentLevelIndex, static_cast<int>(levels.size()));
    if (currentLevelIndex < static_cast<int>(levels.size())) {
        showLevel();
        return;
    }
    eng::log::info("End game good!");
    win();
}

void RotateGridPoperLevelManager::onCannotEnd() {
    // The index has not moved, so the callback brings back the same level from its template.
    if (!gameIsDead) wayOut_->show(replayButton.get(), [this] { showLevel(); });
}

void RotateGridPoperLevelManager::onSound(int type) {
    wayOut_->nudge();  // every tap on the level is heard: the child is still at it
    if (type == RotateGridPoper::SOUND_TOO_FEW) {
        // judged was set by the level just before it raised this sound, so it names the face of
        // this very tap.
        showWrong(currentLevel ? currentLevel->judged.get() : nullptr);
        return;
    }
    if (type == 1) {
        showRight(cameleonPlacement.get());  // the chameleon cheers the pop
        return;
    }
    play(clickFXClip);
}

}  // namespace Games::cap6game6

ENG_COMPONENT(Games::cap6game6::RotateGridPoperLevelManager);
