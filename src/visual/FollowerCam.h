#pragma once
// A camera that follows a target on the axes asked for, directly or smoothly with a look
// ahead in the direction the target moves, within optional bounds.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace TavroUtils::Visual {

class FollowerCam : public eng::Component {
public:
    enum class UpdateType { EveryFrame = 0, PhysicsStep = 1, AfterFrame = 2 };

    eng::Ref<eng::Object> target;
    bool followOnX = false, followOnY = false;
    bool constrainedOnX = false, constrainedOnY = false;
    bool useSmoothFollow = false, useOffsetForSmooth = false;
    float smoothing = 0.8f;
    UpdateType updateToUse = UpdateType::EveryFrame;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    eng::Vec3 offset;

    // Takes the camera's position and its offset to the target now.
    void InitCamera();

    static void describe(eng::Describe<FollowerCam>& d);

protected:
    void start() override { InitCamera(); }
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void moveStep(float dt);

    eng::Vec3 originalPosition, targetLastPostion, lookAheadPosition, currentVelocity;
};

constexpr auto enumEntries(FollowerCam::UpdateType) {
    using P = std::pair<std::string_view, FollowerCam::UpdateType>;
    return std::array{P{"EveryFrame", FollowerCam::UpdateType::EveryFrame},
                      P{"PhysicsStep", FollowerCam::UpdateType::PhysicsStep},
                      P{"AfterFrame", FollowerCam::UpdateType::AfterFrame}};
}

}  // namespace TavroUtils::Visual
