/*
 * Plays a list of level templates one after another, replacing the previous level's copy with the
 * next and listening to two events of its CameleonTongue. A finished level arrives at onLevelDone,
 * which advances the index and, after levelDelay, lets addNextLevel run again; an index past the
 * end of the list wins the game. Sound requests arrive at onSound, which also takes hearts, so
 * losing is decided there.
 */
#include "games/CameleonFishingLevelManager/CameleonFishingLevelManager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "games/CameleonFishingLevelManager/CameleonTongue.h"

namespace Games::cap6game3 {

void CameleonFishingLevelManager::describe(eng::Describe<CameleonFishingLevelManager>& d) {
    d.field("lifeHUD", &CameleonFishingLevelManager::lifeHUD)
        .field("pickUpFX", &CameleonFishingLevelManager::pickUpFX)
        .field("goodFX", &CameleonFishingLevelManager::goodFX)
        .field("badFX", &CameleonFishingLevelManager::badFX)
        .field("levels", &CameleonFishingLevelManager::levels)
        .field("currentLevelIndex", &CameleonFishingLevelManager::currentLevelIndex)
        .field("levelDelay", &CameleonFishingLevelManager::levelDelay);
}

void CameleonFishingLevelManager::start() {
    resetSounds();
    pickUpFXClip = addSfx(pickUpFX);
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    judgeSounds(goodFXClip, badFXClip);
    // Play begins at whatever currentLevelIndex holds, as nothing here resets it.
    addNextLevel();
}

void CameleonFishingLevelManager::addNextLevel() {
    progress(currentLevelIndex, static_cast<int>(levels.size()));
    if (currentLevelIndex >= static_cast<int>(levels.size())) {
        eng::log::info("End game good!");
        die(1);
        return;
    }
    // Reached only when another level follows, so the last one won stays in view.
    if (currentLevel) engine().destroy(*currentLevel);
    const eng::Template& level = levels.at(static_cast<std::size_t>(currentLevelIndex));
    eng::Object& copy = engine().instantiate(level, level.root()->transform().position());
    currentLevel = &copy;
    auto& rules = *copy.getComponent<CameleonTongue>();
    // Both listeners are attached before the copy is activated, so that an event raised as it
    // wakes has a receiver.
    rules.CameleonTongueLevelDone.add(this, &CameleonFishingLevelManager::onLevelDone);
    rules.DoSound.add(this, &CameleonFishingLevelManager::onSound);
    copy.setActive(true);
    canClick = true;
}

void CameleonFishingLevelManager::onLevelDone(int doneIndex) {
    canClick = false;
    // Any result but 1 leaves the index alone, and the same level is then built afresh.
    if (doneIndex == 1) ++currentLevelIndex;
    progress(currentLevelIndex, static_cast<int>(levels.size()));
    startTask(nextLevelLater());
}

eng::Task CameleonFishingLevelManager::nextLevelLater() {
    co_await eng::wait(levelDelay);
    addNextLevel();
}

void CameleonFishingLevelManager::onSound(int type) {
    if (type != 0) usefulTap();  // a line started, a good thing collected, the fish caught
    if (type == CameleonTongue::SOUND_LINE_STARTED) {
        click();
        return;
    }
    auto* rules = currentLevel ? currentLevel->getComponent<CameleonTongue>() : nullptr;
    if (type == 1) {
        showRight(rules ? rules->judged.get() : nullptr);
        return;
    }
    if (type != 0) {
        play(pickUpFXClip);
        return;
    }
    showWrong(rules ? rules->judged.get() : nullptr);
    if (lifeHUD && lifeHUD->decreaseLifes() > 0) return;
    canClick = false;
    eng::log::info("END GAME BAD");
    // Only the rules component goes: drawing stops while the level's object remains.
    if (rules) engine().destroy(*rules);
    die(0);
}

}  // namespace Games::cap6game3

ENG_COMPONENT(Games::cap6game3::CameleonFishingLevelManager);
