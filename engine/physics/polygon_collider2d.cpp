/*
 * Stores a polygon's corners and passes them with the collider's offset to the shape builder;
 * replacing them reports a changed shape so the fixtures are rebuilt.
 */
#include "engine/physics/polygon_collider2d.h"

#include "engine/physics/collider_shape.h"

namespace eng {

void PolygonCollider2D::describe(Describe<PolygonCollider2D>& d) {
    d.base<Collider2D>().field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::buildShape(ShapeBuilder& shape) const {
    shape.polygon(points_, offset());
}

}  // namespace eng

ENG_COMPONENT(eng::PolygonCollider2D);
