/*
 * Runs one randomly picked level and turns its events into sounds, progress and the end of the
 * game. Once start has hooked the three events, the level drives everything: Steered marks a
 * useful tap, DoSound asks for feedback and LevelDone ends the game as won.
 */
#include "games/RobotMagnetLevelManager/RobotMagnetLevelManager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Games::cap6game7 {

void RobotMagnetLevelManager::describe(eng::Describe<RobotMagnetLevelManager>& d) {
    d.field("clickFX", &RobotMagnetLevelManager::clickFX)
        .field("goodFX", &RobotMagnetLevelManager::goodFX)
        .field("levels", &RobotMagnetLevelManager::levels);
}

void RobotMagnetLevelManager::start() {
    resetSounds();
    clickFXClip = addSfx(clickFX);
    goodFXClip = addSfx(goodFX);
    judgeSounds(goodFXClip, nullptr);
    progress(0, 1);
    if (levels.empty()) return;
    // With three levels the pick is 0, 1 or 2; an empty list has to return earlier, as its upper
    // bound would be -1.
    const int pick = eng::random().range(0, static_cast<int>(levels.size()) - 1);
    eng::Object& level = eng::instantiate(levels[static_cast<std::size_t>(pick)], {0, 0, 0});
    currentLevel = level.getComponent<RobotMagnet>();
    if (!currentLevel) return;
    currentLevel->LevelDone.add(this, &RobotMagnetLevelManager::onLevelDone);
    currentLevel->DoSound.add(this, &RobotMagnetLevelManager::onDoSound);
    currentLevel->Steered.add(this, &RobotMagnetLevelManager::onSteered);
}

void RobotMagnetLevelManager::onLevelDone() {
    eng::log::info("End game good!");
    die(1);
}

// The level raises SOUND_GOOD before LevelDone, so full progress is shown before die ends the
// game.
void RobotMagnetLevelManager::onDoSound(int type) {
    if (type != RobotMagnet::SOUND_GOOD) {
        play(clickFXClip);
        return;
    }
    // The robot has reached the bad one: the level's one round is done.
    showRight(currentLevel ? currentLevel->robot.get() : nullptr);
    progress(1, 1);
}

}  // namespace Games::cap6game7

ENG_COMPONENT(Games::cap6game7::RobotMagnetLevelManager);
