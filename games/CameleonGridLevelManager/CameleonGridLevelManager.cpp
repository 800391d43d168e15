#include "games/CameleonGridLevelManager/CameleonGridLevelManager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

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
    if (replayButton)
        onTap(*replayButton, [this] {
            if (gameIsDead) return;
            play(pickupFXClip);
            showLevel();
        });
    showLevel();
}

void CameleonGridLevelManager::showLevel() {
    if (currentLevel) {
        // Gone from this frame on, so that its keys and taps end with it.
        currentLevel->object().setActive(false);
        engine().destroy(currentLevel->object());
    }
    currentLevel.reset();
    if (currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(levels.size()) ||
        !levels[static_cast<std::size_t>(currentLevelIndex)])
        return;
    eng::Object& copy = engine().instantiate(
        levels[static_cast<std::size_t>(currentLevelIndex)]->object(), &object());
    CameleonGrid* level = copy.getComponent<CameleonGrid>();
    currentLevel = level;
    level->LevelDone.add(this, &CameleonGridLevelManager::onLevelDone);
    level->DoSound.add(this, &CameleonGridLevelManager::onSound);
    copy.setActive(true);
}

void CameleonGridLevelManager::onLevelDone(int index) {
    if (gameIsDead) return;
    if (index == 0) ++currentLevelIndex;
    if (currentLevelIndex < static_cast<int>(levels.size())) {
        showLevel();
        return;
    }
    eng::log::info("End game good!");
    win();
}

void CameleonGridLevelManager::onSound(int type) {
    if (type == 1) {
        play(goodFXClip);
        return;
    }
    if (type != 0) {
        play(pickupFXClip);
        return;
    }
    play(badFXClip);
    if (gameIsDead || (lifeHUD && lifeHUD->decreaseLifes() != 0)) return;
    eng::log::info("END GAME BAD");
    die(0);
}

void CameleonGridLevelManager::die(int state) {
    MainGameScript::die(state);
    if (currentLevel) currentLevel->freeze();
}

}  // namespace Games::cap6game1

ENG_COMPONENT(Games::cap6game1::CameleonGridLevelManager);
