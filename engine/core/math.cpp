/*
 * Implements the rotations and the smoothing. euler() builds a quaternion from half angles and
 * eulerAngles() takes it apart assuming the same axis order, so the two must change together.
 */
#include "engine/core/math.h"

namespace eng {

Quat Quat::euler(Vec3 d) {
    float hx = d.x * DEG_TO_RAD * 0.5f, hy = d.y * DEG_TO_RAD * 0.5f, hz = d.z * DEG_TO_RAD * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

// The right-hand rotation applies first: (a * b).rotate(v) equals a.rotate(b.rotate(v)), up to
// rounding.
Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    // Holds 2(q x v), which both terms of the formula share; the result is a pure rotation only
    // for a unit quaternion.
    Vec3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

namespace {
float wrapDegrees(float a) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0;  // -0.00001 must read as 0, not 359.99999
    return a;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.99999f) {  // gimbal lock: fold Y into Z
        // Only the combined turn about Y and Z can be read here, and `ey` carries it: euler({90,
        // 30, 10}) comes back as about (90, 20, 0).
        ex = std::copysign(PI / 2, sinX);
        ey = 2.0f * std::atan2(y, w);
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    }
    return {wrapDegrees(ex * RAD_TO_DEG), wrapDegrees(ey * RAD_TO_DEG),
            wrapDegrees(ez * RAD_TO_DEG)};
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = smoothTime < 1e-4f ? 1e-4f : smoothTime;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x), exact enough for frame steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // From 0 at rest towards 10, with smoothTime 0.2 and deltaTime 0.1, omega is 10 and decay
    // about 0.368; velocity becomes about 36.8 and the result about 2.63.
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec3 result = target + (change + temp) * decay;
    // Never overshoot the target.
    const Vec3 toTarget = target - current, toResult = result - target;
    // A positive dot product means the result lies past the target as seen from the start; it is
    // then put on the target and the velocity becomes zero.
    if (toTarget.x * toResult.x + toTarget.y * toResult.y + toTarget.z * toResult.z > 0) {
        result = target;
        velocity = (result - target) / (deltaTime > 0 ? deltaTime : 1.0f);
    }
    return result;
}

}  // namespace eng
