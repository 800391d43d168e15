#pragma once
// Keeps its object (the game's frame, with the camera) at the followed object's x, held
// within minX..maxX; y and z stay.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace Games::cap6game4 {

class BaseballFollower : public eng::Component {
public:
    eng::Ref<eng::Object> toFollow;
    float minX = 0;
    float maxX = 0;
    float newPosX = 0;

    static void describe(eng::Describe<BaseballFollower>& d);

protected:
    // After the frame's tweens have moved what it follows.
    void lateUpdate() override;
};

}  // namespace Games::cap6game4
