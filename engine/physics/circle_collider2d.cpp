/*
 * Hands the shape builder a circle of the stored radius around the offset; setRadius() flags the
 * shape as changed and does not rebuild it on the spot.
 */
#include "engine/physics/circle_collider2d.h"

#include "engine/physics/collider_shape.h"

namespace eng {

void CircleCollider2D::describe(Describe<CircleCollider2D>& d) {
    d.base<Collider2D>().field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::buildShape(ShapeBuilder& shape) const {
    shape.circle(offset(), radius_);
}

}  // namespace eng

ENG_COMPONENT(eng::CircleCollider2D);
