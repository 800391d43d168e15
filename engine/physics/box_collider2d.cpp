/*
 * Turns a size into the four corners of a rectangle for the shape builder, and flags the shape as
 * changed when the size is set.
 */
#include "engine/physics/box_collider2d.h"

#include "engine/physics/collider_shape.h"

namespace eng {

void BoxCollider2D::describe(Describe<BoxCollider2D>& d) {
    d.base<Collider2D>().field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::buildShape(ShapeBuilder& shape) const {
    // A size of (2, 1) gives corners from (-1, -0.5) to (1, 0.5).
    const Vec2 h = size_ * 0.5f;
    const Vec2 corners[] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    shape.polygon(corners, offset());
}

}  // namespace eng

ENG_COMPONENT(eng::BoxCollider2D);
