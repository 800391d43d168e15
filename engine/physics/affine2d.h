#pragma once
// A 2D affine map: where a collider's own (x, y) space lands in its body's frame. It holds
// the collider object's offset, turn, scale and mirroring relative to the body.

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace eng {

struct Affine2D {
    Vec2 origin{0, 0};
    Vec2 ex{1, 0};  // image of the local x axis
    Vec2 ey{0, 1};  // image of the local y axis

    Vec2 apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    // The largest stretch of a length, for round shapes.
    float maxScale() const { return std::max(ex.length(), ey.length()); }
    // Equal up to rounding: recomputing an unchanged placement must not rebuild a shape.
    bool nearlyEquals(const Affine2D& o) const {
        auto near = [](Vec2 a, Vec2 b, float tolerance) {
            return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
        };
        const float positionTolerance = 1e-5f * (1.0f + origin.length());
        return near(origin, o.origin, positionTolerance) && near(ex, o.ex, 1e-5f) &&
               near(ey, o.ey, 1e-5f);
    }
};

}  // namespace eng
