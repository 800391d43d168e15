#pragma once
// A rectangle of `size` centred on the offset.

#include "engine/physics/collider2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    static void describe(Describe<BoxCollider2D>& d);

protected:
    void buildShape(ShapeBuilder& shape) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace eng
