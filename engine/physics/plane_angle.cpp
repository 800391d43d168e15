#include "engine/physics/plane_angle.h"

#include <cmath>

namespace eng::physics_detail {

float planeAngle(Quat rotation) {
    const Vec3 x = rotation.rotate({1, 0, 0});
    return std::atan2(x.y, x.x);
}

Quat withPlaneAngle(Quat rotation, float radians) {
    if (rotation.x == 0 && rotation.y == 0) return Quat::angleAxisZ(radians * RAD_TO_DEG);
    Quat q = Quat::angleAxisZ((radians - planeAngle(rotation)) * RAD_TO_DEG) * rotation;
    // Repeated turns must not let rounding grow the quaternion's length.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace eng::physics_detail
