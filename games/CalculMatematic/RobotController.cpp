/*
 * Deactivates its own object without destroying it, so it can be reactivated later.
 */
#include "games/CalculMatematic/RobotController.h"

#include "engine/core/object.h"

namespace Games::cap3game1 {

void RobotController::HideRobot() {
    object().setActive(false);
}

}  // namespace Games::cap3game1

ENG_COMPONENT(Games::cap3game1::RobotController);
