#pragma once
// Operations on an object's placement for 2D games: turning an object so its x axis
// points at something, reading and writing the z angle, moving along one axis.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

struct PlacementExtension {
    // A rotation about z by atan2(dy, dx) in degrees.
    static void LookAt2D(eng::Transform& placement, const eng::Transform& target);
    static void LookAt2D(eng::Transform& placement, eng::Vec3 point);
    // The Euler angles of that rotation, without applying it.
    static eng::Vec3 GetLookRotaion2D(const eng::Transform& placement,
                                      const eng::Transform& target);
    static eng::Vec3 GetLookRotaion2D(const eng::Transform& placement, eng::Vec3 point);

    // The world Euler z angle, written keeping x and y, or read.
    static void set2DRotation(eng::Transform& placement, float rotation);
    static float get2DRotation(const eng::Transform& placement);
    static void setLocal2DRotation(eng::Transform& placement, float rotation);

    static void setX(eng::Transform& placement, float x);
    static void setY(eng::Transform& placement, float y);

    static std::vector<eng::Object*> GetChildrenAsObjects(const eng::Transform& placement);
};
