#pragma once
// Turns the shape a collider gives in its object's space into Box2D fixtures on its body.
// Shapes too small for Box2D (a box scaled to zero, a polygon without area) make no
// fixture: the collider then touches nothing until it has a size again.

#include <box2d/b2_fixture.h>

#include <span>
#include <vector>

#include "engine/core/kept_blocks.h"
#include "engine/core/math.h"
#include "engine/physics/affine2d.h"
#include "engine/physics/convex_parts.h"

class b2Body;

namespace eng {

// Buffers kept by the world, so rebuilding a shape allocates nothing once they have grown.
struct ShapeScratch {
    std::vector<Vec2> mapped;
    std::vector<Vec2> pieces;
    std::vector<int> sizes;
    ConvexScratch convex;
};

class ShapeBuilder {
public:
    ShapeBuilder(b2Body& body, const b2FixtureDef& settings, const Affine2D& toBody,
                 ShapeScratch& scratch, KeptVector<b2Fixture*>& fixtures)
        : body_(body),
          settings_(settings),
          toBody_(toBody),
          scratch_(scratch),
          fixtures_(fixtures) {}

    // Points are in the object's space, moved by `offset`.
    void polygon(std::span<const Vec2> corners, Vec2 offset);
    void circle(Vec2 center, float radius);
    // An open chain of segments.
    void edges(std::span<const Vec2> points, Vec2 offset);

private:
    void add(const b2Shape& shape);

    b2Body& body_;
    const b2FixtureDef& settings_;
    const Affine2D& toBody_;
    ShapeScratch& scratch_;
    KeptVector<b2Fixture*>& fixtures_;
};

}  // namespace eng
