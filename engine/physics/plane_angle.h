#pragma once
// A body turns in the (x, y) plane; an object's rotation may also hold turns about x and y
// (a sprite mirrored by 180 degrees about y). The body's angle is the angle of the
// object's x axis in the plane, and turning the body turns the object about the world z
// axis, so a mirrored object and its collider turn the way the body does.

#include "engine/core/math.h"

namespace eng::physics_detail {

// In radians.
float planeAngle(Quat rotation);
// `rotation` turned about the world z axis until its plane angle is `radians`.
Quat withPlaneAngle(Quat rotation, float radians);

}  // namespace eng::physics_detail
