#pragma once
// Hides its object when asked, by an animation's event or a control.

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace Games::cap3game1 {

class RobotController : public eng::Component {
public:
    void HideRobot();

    static void describe(eng::Describe<RobotController>& d) {
        d.method("HideRobot", &RobotController::HideRobot);
    }
};

}  // namespace Games::cap3game1
