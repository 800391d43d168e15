/*
 * Moves the camera in moveStep, which exactly one of the three update callbacks runs, as chosen by
 * updateToUse. Each step works out a wanted position, directly or smoothed, then overrides it axis
 * by axis with the bounds or the original position. The look ahead, the smoothing velocity and the
 * target's last position carry over from step to step.
 */
#include "src/visual/FollowerCam.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace TavroUtils::Visual {

void FollowerCam::describe(eng::Describe<FollowerCam>& d) {
    d.field("target", &FollowerCam::target)
        .field("followOnX", &FollowerCam::followOnX)
        .field("followOnY", &FollowerCam::followOnY)
        .field("constrainedOnX", &FollowerCam::constrainedOnX)
        .field("constrainedOnY", &FollowerCam::constrainedOnY)
        .field("useSmoothFollow", &FollowerCam::useSmoothFollow)
        .field("useOffsetForSmooth", &FollowerCam::useOffsetForSmooth)
        .field("smoothing", &FollowerCam::smoothing)
        .field("updateToUse", &FollowerCam::updateToUse)
        .field("minX", &FollowerCam::minX)
        .field("maxX", &FollowerCam::maxX)
        .field("minY", &FollowerCam::minY)
        .field("maxY", &FollowerCam::maxY)
        .field("offset", &FollowerCam::offset);
}

// With a target set, this replaces any offset from the scene. Call it again after moving the
// camera or changing the target, or the old offset and resting position stay in use.
void FollowerCam::InitCamera() {
    originalPosition = transform().position();
    if (target) {
        offset = originalPosition - target->transform().position();
        targetLastPostion = target->transform().position();
    }
}

void FollowerCam::update() {
    if (updateToUse == UpdateType::EveryFrame) moveStep(eng::deltaTime());
}

void FollowerCam::fixedUpdate() {
    if (updateToUse == UpdateType::PhysicsStep) moveStep(eng::deltaTime());
}

void FollowerCam::lateUpdate() {
    if (updateToUse == UpdateType::AfterFrame) moveStep(eng::deltaTime());
}

void FollowerCam::moveStep(float dt) {
    if ((!followOnX && !followOnY) || !target) return;
    const eng::Vec3 targetPosition = target->transform().position();
    eng::Vec3 position;
    if (useSmoothFollow) {
        const eng::Vec3 base = useOffsetForSmooth ? targetPosition + offset : targetPosition;
        // Movement is measured per step, not per second: at 50 steps a second the target must
        // exceed 5 units a second to turn the look ahead on.
        const float dx = targetPosition.x - targetLastPostion.x;
        if (std::fabs(dx) > 0.1f) {
            lookAheadPosition = {dx > 0 ? 2.0f : -2.0f, 0, 0};
        } else {
            // Back towards no look ahead, at most 0.7 units per second.
            const float step = 0.7f * dt;
            // From length 2 the way back takes about 2.9 seconds. The comparison with step also
            // keeps a zero length out of the division.
            const float len = lookAheadPosition.length();
            lookAheadPosition =
                len <= step ? eng::Vec3{} : lookAheadPosition * ((len - step) / len);
        }
        eng::Vec3 aim = base + lookAheadPosition;
        // Comes to the camera's own z, so the smoothing does not work on depth.
        aim.z = base.z + (transform().position().z - base.z);
        position = eng::smoothDamp(transform().position(), aim, currentVelocity, smoothing, dt);
    } else {
        position = targetPosition + offset;
    }
    // An axis that is not followed returns to its original value. std::clamp needs minX <= maxX,
    // and likewise for y.
    position.x = !followOnX ? originalPosition.x
                            : (constrainedOnX ? std::clamp(position.x, minX, maxX) : position.x);
    position.y = !followOnY ? originalPosition.y
                            : (constrainedOnY ? std::clamp(position.y, minY, maxY) : position.y);
    position.z = originalPosition.z;
    transform().setPosition(position);
    targetLastPostion = targetPosition;
}

}  // namespace TavroUtils::Visual

ENG_COMPONENT(TavroUtils::Visual::FollowerCam);
