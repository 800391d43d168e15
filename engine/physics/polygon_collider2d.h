#pragma once
// A simple polygon, convex or not, given by its corners in order; a concave one is split
// into convex pieces.

#include <span>
#include <vector>

#include "engine/physics/collider2d.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
public:
    std::span<const Vec2> points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

    static void describe(Describe<PolygonCollider2D>& d);

protected:
    void buildShape(ShapeBuilder& shape) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace eng
