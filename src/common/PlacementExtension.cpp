/*
 * Turns and moves objects through their transforms. The overloads that take a target reduce it to
 * its position and pass it to the point overloads, which share one angle helper. The single-value
 * setters read the whole vector, change one component and write it back, so the other two keep the
 * values that were read.
 */
#include "src/common/PlacementExtension.h"

#include <cmath>

namespace {
// Ignores z: a point straight above gives 90, one straight to the left 180, and the placement's
// own position 0, as atan2(0, 0) is 0.
float lookAngle(const eng::Transform& placement, eng::Vec3 point) {
    const eng::Vec3 d = point - placement.position();
    return std::atan2(d.y, d.x) * eng::RAD_TO_DEG;
}
}  // namespace

void PlacementExtension::LookAt2D(eng::Transform& placement, const eng::Transform& target) {
    LookAt2D(placement, target.position());
}

void PlacementExtension::LookAt2D(eng::Transform& placement, eng::Vec3 point) {
    // Replaces the whole rotation, so a tilt about x or y is lost, unlike in set2DRotation.
    placement.setRotation(eng::Quat::angleAxisZ(lookAngle(placement, point)));
}

eng::Vec3 PlacementExtension::GetLookRotaion2D(const eng::Transform& placement,
                                               const eng::Transform& target) {
    return GetLookRotaion2D(placement, target.position());
}

eng::Vec3 PlacementExtension::GetLookRotaion2D(const eng::Transform& placement, eng::Vec3 point) {
    return eng::Quat::angleAxisZ(lookAngle(placement, point)).eulerAngles();
}

void PlacementExtension::set2DRotation(eng::Transform& placement, float rotation) {
    eng::Vec3 e = placement.eulerAngles();
    e.z = rotation;
    placement.setEulerAngles(e);
}

float PlacementExtension::get2DRotation(const eng::Transform& placement) {
    return placement.eulerAngles().z;
}

void PlacementExtension::setLocal2DRotation(eng::Transform& placement, float rotation) {
    eng::Vec3 e = placement.localEulerAngles();
    e.z = rotation;
    placement.setLocalEulerAngles(e);
}

void PlacementExtension::setX(eng::Transform& placement, float x) {
    eng::Vec3 p = placement.position();
    p.x = x;
    placement.setPosition(p);
}

void PlacementExtension::setY(eng::Transform& placement, float y) {
    eng::Vec3 p = placement.position();
    p.y = y;
    placement.setPosition(p);
}

std::vector<eng::Object*> PlacementExtension::GetChildrenAsObjects(
    const eng::Transform& placement) {
    const auto kids = placement.object().children();
    return {kids.begin(), kids.end()};
}
