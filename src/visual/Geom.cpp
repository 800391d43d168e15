/*
 * Both launches end in a single addForce on the body; the object overload only looks the body up
 * first.
 */
#include "src/visual/Geom.h"

#include <stdexcept>

#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"

namespace TavroUtils::Visual {

void Geom::launchObj(eng::Object& objToLaunch, eng::Vec3 launchPoint, eng::Vec3 target,
                     float velocity) {
    auto* body = objToLaunch.getComponent<eng::Rigidbody2D>();
    if (!body) throw std::invalid_argument("You can only launch an object with rigidbody2D!");
    launchObj(*body, launchPoint, target, velocity);
}

void Geom::launchObj(eng::Rigidbody2D& body, eng::Vec3 launchPoint, eng::Vec3 target,
                     float velocity) {
    eng::Vec2 direction = (target - launchPoint).xy();
    const float length = direction.length();
    // Equal points leave the direction zero, so no force results and nothing is divided by zero.
    if (length > 0) direction = direction / length;
    body.addForce(direction * velocity);
}

// -450 becomes 270. Lowering comes second because a tiny negative angle plus 360 can round to 360
// itself.
float Geom::normalRotation(float rot) {
    while (rot < 0) rot += 360;
    while (rot >= 360) rot -= 360;
    return rot;
}

}  // namespace TavroUtils::Visual
