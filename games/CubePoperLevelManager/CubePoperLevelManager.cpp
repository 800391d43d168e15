#include "games/CubePoperLevelManager/CubePoperLevelManager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Games::cap6game5 {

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
    if (replayButton)
        onTap(*replayButton, [this] {
            if (gameIsDead || !currentLevel || !currentLevel->canClick) return;
            play(popFXClip);
            showLevel();
        });
    showLevel();
}

void CubePoperLevelManager::showLevel() {
    if (currentLevel) {
        // Gone from this frame on, so that its taps and bodies end with it.
        currentLevel->object().setActive(false);
        engine().destroy(currentLevel->object());
    }
    currentLevel.reset();
    if (currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(levels.size()) ||
        !levels[static_cast<std::size_t>(currentLevelIndex)])
        return;
    eng::Object& copy = engine().instantiate(
        levels[static_cast<std::size_t>(currentLevelIndex)]->object(), &object());
    CubePoper* level = copy.getComponent<CubePoper>();
    currentLevel = level;
    level->LevelDone.add(this, &CubePoperLevelManager::onLevelDone);
    level->DoSound.add(this, &CubePoperLevelManager::onSound);
    copy.setActive(true);
}

void CubePoperLevelManager::onLevelDone(int index) {
    if (gameIsDead) return;
    if (index == 0) ++currentLevelIndex;
    if (currentLevelIndex < static_cast<int>(levels.size())) {
        showLevel();
        return;
    }
    eng::log::info("End game good!");
    win();
}

void CubePoperLevelManager::onSound(int type) {
    play(type == 1 ? goodFXClip : type == 0 ? badFXClip : popFXClip);
}

}  // namespace Games::cap6game5

ENG_COMPONENT(Games::cap6game5::CubePoperLevelManager);
