/*
 * Checks the object's height in each update and destroys it strictly below LOWEST_HEIGHT; at
 * exactly that height it stays.
 */
#include "games/CalculMatematic/RobotKill.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace Games::cap3game1 {

void RobotKill::update() {
    if (transform().position().y < LOWEST_HEIGHT) engine().destroy(object());
}

}  // namespace Games::cap3game1

ENG_COMPONENT(Games::cap3game1::RobotKill);
