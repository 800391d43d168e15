// The robot that shows the product.

#include "games/RobotMath/RobotMath.h"

namespace Games::cap2game3 {

void RobotMath::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (canClick && goodRobotIndex >= 0 && static_cast<std::size_t>(goodRobotIndex) < robots.size())
        move.tap(robots[static_cast<std::size_t>(goodRobotIndex)]);
}

}  // namespace Games::cap2game3
