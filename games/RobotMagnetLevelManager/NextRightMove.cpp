// The colour that pulls the robot right while it does not go that way, the up arrow while it
// stands stuck against a building.

#include "engine/physics/rigidbody2d.h"
#include "games/RobotMagnetLevelManager/RobotMagnet.h"
#include "games/RobotMagnetLevelManager/RobotMagnetLevelManager.h"

namespace Games::cap6game7 {

eng::Object* RobotMagnet::nextButton() const {
    if (!canClick || !robotBody) return nullptr;
    const int pull = magnetColor() == 0 ? 1 : 0;
    const bool pulled = colorClickedIndex == pull;
    const bool moving = robotBody->velocity().length() > 0.2f;
    if (!pulled && static_cast<std::size_t>(pull) < buttons.size())
        return buttons[static_cast<std::size_t>(pull)].get();
    if (!moving && !androidButtons.empty()) return androidButtons[0].get();
    return nullptr;
}

void RobotMagnetLevelManager::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (currentLevel && !gameIsDead) move.tap(currentLevel->nextButton());
}

}  // namespace Games::cap6game7
