// A robot not yet shot with the cannon's figure.

#include "games/RobotGeom/RobotGeom.h"

namespace Games::cap4game1 {

// Picks the first robot whose figure has the cannon's child index, using the same shot test as
// SetGeometricFigure. Nothing is suggested while a shot is under way, since taps are refused then.
void RobotGeom::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!canClick) return;
    for (std::size_t i = 0; i < RobotSequence.size() && i < robotColliders.size(); ++i)
        if (RobotSequence[i] && robotColliders[i] && robotColliders[i]->activeInHierarchy() &&
            (i >= shotRobots.size() || !shotRobots[i]) &&
            static_cast<int>(RobotSequence[i]->CurrentChildIndex()) == tunNumberIndex) {
            move.tap(robotColliders[i]);
            return;
        }
}

}  // namespace Games::cap4game1
