/*
 * Stores the chain's points, describes them as the field "points", calls shapeChanged once they
 * are replaced, and hands them with the collider's offset to ShapeBuilder::edges.
 */
#include "engine/physics/edge_collider2d.h"

#include "engine/physics/collider_shape.h"

namespace eng {

void EdgeCollider2D::describe(Describe<EdgeCollider2D>& d) {
    d.base<Collider2D>().field("points", &EdgeCollider2D::points_);
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::buildShape(ShapeBuilder& shape) const {
    shape.edges(points_, offset());
}

}  // namespace eng

ENG_COMPONENT(eng::EdgeCollider2D);
