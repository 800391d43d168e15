/*
 * Runs the levels in order, keeping one live copy and listening to its events. A win moves
 * currentLevelIndex on, a zap costs a life and brings the same level back, and passing the last
 * level wins the game. Sounds and end reports arrive separately: onSound() judges a zap first, and
 * onLevelDone() replaces the copy later unless the game has ended.
 */
#include "games/CameleonGridLevelManager/CameleonGridLevelManager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/gameutil/LevelCopy.h"

namespace Games::cap6game1 {

void CameleonGridLevelManager::describe(eng::Describe<CameleonGridLevelManager>& d) {
    d.field("lifeHUD", &CameleonGridLevelManager::lifeHUD)
        .field("pickupFX", &CameleonGridLevelManager::pickupFX)
        .field("goodFX", &CameleonGridLevelManager::goodFX)
        .field("badFX", &CameleonGridLevelManager::badFX)
        .field("replayButton", &CameleonGridLevelManager::replayButton)
        .field("levels", &CameleonGridLevelManager::levels)
        .field("currentLevelIndex", &CameleonGridLevelManager::currentLevelIndex);
}

void CameleonGridLevelManager::start() {
    resetSounds();
    sManager = TavroUtils::Sound::SoundManager::getInstance();
    pickupFXClip = addSfx(pickupFX);
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    // The clips must be loaded before they are handed over here.
    judgeSounds(goodFXClip, badFXClip);
    if (replayButton)
        onTap(*replayButton, [this] {
            if (gameIsDead) return;
            play(pickupFXClip);
            // The index is unchanged, so this starts the current level afresh without taking a
            // life.
            showLevel();
        });
    showLevel();
}

void CameleonGridLevelManager::showLevel() {
    progress(currentLevelIndex, static_cast<int>(levels.size()));
    CameleonGrid* level = TavroUtils::GameUtil::replaceLevelCopy(engine(), currentLevel, levels,
                                                                 currentLevelIndex, object());
    if (!level) return;
    level->LevelDone.add(this, &CameleonGridLevelManager::onLevelDone);
    level->DoSound.add(this, &CameleonGridLevelManager::onSound);
    level->Stepped.add(this, &CameleonGridLevelManager::onStepped);
    // Activated last, so the handlers are in place before the level runs.
    level->object().setActive(true);
}

void CameleonGridLevelManager::onLevelDone(int index) {
    if (gameIsDead) return;
    if (index == 0) ++currentLevelIndex;
    progress(currentLevelIndex, static_cast<int>(levels.size()));
    // With three levels, winning the one at index 2 makes the index 3, and the game is won.
    if (currentLevelIndex < static_cast<int>(levels.size())) {
        showLevel();
        return;
    }
    eng::log::info("End game good!");
    win();
}

void CameleonGridLevelManager::onSound(int type) {
    if (type == CameleonGrid::SOUND_TAPPED) {
        click();
        return;
    }
    eng::Object* piece = currentLevel ? currentLevel->judged.get() : nullptr;
    if (type == 1) {
        showRight(piece);
        return;
    }
    if (type != 0) {
        play(pickupFXClip);
        return;
    }
    showWrong(piece);
    // The order matters: after the game has ended no life is taken, and without a lifeHUD the
    // first zap is final.
    if (gameIsDead || (lifeHUD && lifeHUD->decreaseLifes() != 0)) return;
    eng::log::info("END GAME BAD");
    die(0);
}

void CameleonGridLevelManager::die(int state) {
    MainGameScript::die(state);
    // Freezing keeps the level's pending LevelDone from being raised after the end.
    if (currentLevel) currentLevel->freeze();
}

}  // namespace Games::cap6game1

ENG_COMPONENT(Games::cap6game1::CameleonGridLevelManager);
