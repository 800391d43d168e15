/*
 * Plays the level templates in order: start registers the sounds and shows the level at
 * currentLevelIndex, and a level's LevelDone event leads to the next level or to the end of the
 * game. The first, next and replayed levels all come through showLevel, which drops the old copy,
 * makes a fresh one and listens to its events.
 */
#include "games/CameleonTongueLevelManager/CameleonTongueLevelManager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "games/CameleonTongueLevelManager/CameleonTongueGame.h"

namespace Games::cap6game2 {

void CameleonTongueLevelManager::describe(eng::Describe<CameleonTongueLevelManager>& d) {
    d.field("clickFX", &CameleonTongueLevelManager::clickFX)
        .field("goodFX", &CameleonTongueLevelManager::goodFX)
        .field("replayButton", &CameleonTongueLevelManager::replayButton)
        .field("levels", &CameleonTongueLevelManager::levels)
        .field("currentLevelIndex", &CameleonTongueLevelManager::currentLevelIndex);
}

void CameleonTongueLevelManager::start() {
    resetSounds();
    clickFXClip = addSfx(clickFX);
    goodFXClip = addSfx(goodFX);
    judgeSounds(goodFXClip, nullptr);
    if (replayButton)
        onTap(*replayButton, [this] {
            play(clickFXClip);
            showLevel();
        });
    showLevel();
}

void CameleonTongueLevelManager::showLevel() {
    progress(currentLevelIndex, static_cast<int>(levels.size()));
    // After the last level the index equals levels.size(), for which at() below would throw, so a
    // replay tap in a finished game has to stop here.
    if (gameIsDead) return;
    if (currentLevel) {
        // Gone at the end of the frame; out of play (and out of sight) at once.
        currentLevel->object().setActive(false);
        engine().destroy(currentLevel->object());
    }
    const eng::Template& level = levels.at(static_cast<std::size_t>(currentLevelIndex));
    eng::Object& copy = engine().instantiate(level, level.root()->transform().position());
    currentLevel = copy.getComponent<CameleonTongueGame>();
    currentLevel->LevelDone.add(this, &CameleonTongueLevelManager::onLevelDone);
    currentLevel->DoSound.add(this, &CameleonTongueLevelManager::onSound);
    currentLevel->Caught.add(this, &CameleonTongueLevelManager::onCaught);
    // Switched on last, when the handlers are in place for whatever the level raises.
    copy.setActive(true);
}

void CameleonTongueLevelManager::onLevelDone(int index) {
    if (index != 0) return;
    ++currentLevelIndex;
    // With three levels the index reaches 3 on the last win, so progress gets 3 of 3 before
    // die(1).
    progress(currentLevelIndex, static_cast<int>(levels.size()));
    if (currentLevelIndex < static_cast<int>(levels.size())) {
        showLevel();
        return;
    }
    eng::log::info("End game good!");
    die(1);
}

void CameleonTongueLevelManager::onSound(int type) {
    if (type == 1) {
        showRight(currentLevel ? currentLevel->judged.get() : nullptr);
        return;
    }
    play(clickFXClip);
}

}  // namespace Games::cap6game2

ENG_COMPONENT(Games::cap6game2::CameleonTongueLevelManager);
