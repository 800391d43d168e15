#pragma once
// Destroys its object once it has fallen below the bottom of the play area.

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace Games::cap3game1 {

class RobotKill : public eng::Component {
public:
    static constexpr float LOWEST_HEIGHT = -9.32f;

    static void describe(eng::Describe<RobotKill>&) {}

protected:
    void update() override;
};

}  // namespace Games::cap3game1
