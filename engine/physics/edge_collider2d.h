#pragma once
// An open chain of line segments through `points`; both sides collide. Points closer
// together than Box2D can tell apart are merged.

#include <span>
#include <vector>

#include "engine/physics/collider2d.h"

namespace eng {

class EdgeCollider2D : public Collider2D {
public:
    std::span<const Vec2> points() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    void setPoints(std::vector<Vec2> points);

    static void describe(Describe<EdgeCollider2D>& d);

protected:
    void buildShape(ShapeBuilder& shape) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace eng
