#pragma once
// Small geometry helpers of the games: launching bodies, angles and midpoints.

#include "engine/core/math.h"

namespace eng {
class Object;
class Rigidbody2D;
}  // namespace eng

namespace TavroUtils::Visual {

class Geom {
public:
    // Throws std::invalid_argument "You can only launch an object with rigidbody2D!".
    static void launchObj(eng::Object& objToLaunch, eng::Vec3 launchPoint, eng::Vec3 target,
                          float velocity);
    // One force along launchPoint -> target (in x and y), of size `velocity`.
    static void launchObj(eng::Rigidbody2D& body, eng::Vec3 launchPoint, eng::Vec3 target,
                          float velocity);
    // The angle in [0, 360).
    static float normalRotation(float rot);
    static eng::Vec3 getMidPont(eng::Vec3 p1, eng::Vec3 p2) { return (p1 + p2) * 0.5f; }
};

}  // namespace TavroUtils::Visual
