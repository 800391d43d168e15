#pragma once
// A circle around the offset. Under a non-uniform scale it takes the larger scale.

#include "engine/physics/collider2d.h"

namespace eng {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    static void describe(Describe<CircleCollider2D>& d);

protected:
    void buildShape(ShapeBuilder& shape) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
