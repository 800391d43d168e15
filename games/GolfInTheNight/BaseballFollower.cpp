/*
 * Copies the followed object's x to its own object late in each frame, within limits.
 */
#include "games/GolfInTheNight/BaseballFollower.h"

#include <algorithm>

#include "src/common/PlacementExtension.h"

namespace Games::cap6game4 {

void BaseballFollower::describe(eng::Describe<BaseballFollower>& d) {
    d.field("toFollow", &BaseballFollower::toFollow)
        .field("minX", &BaseballFollower::minX)
        .field("maxX", &BaseballFollower::maxX);
}

void BaseballFollower::lateUpdate() {
    if (!toFollow) return;
    // std::clamp needs minX to be no greater than maxX. With limits 0 and 30, an x of 42 gives 30.
    newPosX = std::clamp(toFollow->transform().position().x, minX, maxX);
    PlacementExtension::setX(object().transform(), newPosX);
}

}  // namespace Games::cap6game4

ENG_COMPONENT(Games::cap6game4::BaseballFollower);
