/*
 * Runs the levels one at a time as live copies and turns their events into sounds, progress and
 * the final win. currentLevelIndex alone decides what is shown: showLevel copies that template,
 * and onLevelDone moves the index on or leaves it before calling showLevel again.
 */
#include "games/CubePoperLevelManager/CubePoperLevelManager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/gameutil/LevelCopy.h"

namespace Games::cap6game5 {

// currentLevel and the clips are left out because showLevel and start fill them in.
void CubePoperLevelManager::describe(eng::Describe<CubePoperLevelManager>& d) {
    d.field("popFX", &CubePoperLevelManager::popFX)
        .field("goodFX", &CubePoperLevelManager::goodFX)
        .field("badFX", &CubePoperLevelManager::badFX)
        .field("replayButton", &CubePoperLevelManager::replayButton)
        .field("levels", &CubePoperLevelManager::levels)
        .field("currentLevelIndex", &CubePoperLevelManager::currentLevelIndex);
}

void CubePoperLevelManager::start() {
    resetSounds();
    sManager = TavroUtils::Sound::SoundManager::getInstance();
    popFXClip = addSfx(popFX);
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    judgeSounds(goodFXClip, badFXClip);
    if (replayButton)
        onTap(*replayButton, [this] {
            if (gameIsDead || !currentLevel || !currentLevel->canClick) {
                click();  // the level is being decided: it is not played again
                return;
            }
            play(popFXClip);
            showLevel();
        });
    showLevel();
}

// Serves the first level, the next one and a replay alike. With no copy to show it stops before
// wiring anything.
void CubePoperLevelManager::showLevel() {
    progress(currentLevelIndex, static_cast<int>(levels.size()));
    CubePoper* level = TavroUtils::GameUtil::replaceLevelCopy(engine(), currentLevel, levels,
                                                              currentLevelIndex, object());
    if (!level) return;
    level->LevelDone.add(this, &CubePoperLevelManager::onLevelDone);
    level->DoSound.add(this, &CubePoperLevelManager::onSound);
    level->RightPop.add(this, &CubePoperLevelManager::onRightPop);
    // Activated last, so the three handlers are in place before the level can raise an event.
    level->object().setActive(true);
}

void CubePoperLevelManager::onLevelDone(int index) {
    if (gameIsDead) return;
    // Any other index leaves the level number alone, so the same level is copied afresh. With
    // three levels, a win at index 2 makes it 3, which is no longer below the size, and the game
    // is won.
    if (index == 0) ++currentLevelIndex;
    progress(currentLevelIndex, static_cast<int>(levels.size()));
    if (currentLevelIndex < static_cast<int>(levels.size())) {
        showLevel();
        return;
    }
    eng::log::info("End game good!");
    win();
}

void CubePoperLevelManager::onSound(int type) {
    if (type == CubePoper::SOUND_TAPPED) {
        click();
        return;
    }
    // The face is null when there is no current level or it has no cube face.
    eng::Object* face = currentLevel ? currentLevel->judged.get() : nullptr;
    if (type == 1) {
        showRight(face);
    } else if (type == 0) {
        showWrong(face);
    } else {
        play(popFXClip);
    }
}

}  // namespace Games::cap6game5

ENG_COMPONENT(Games::cap6game5::CubePoperLevelManager);
