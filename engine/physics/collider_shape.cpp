/*
 * Maps a collider's points through toBody_ and creates one Box2D fixture for each convex piece,
 * circle or segment, noting every fixture in fixtures_. Polygons pass through convexPieces, whose
 * flat output is read back with a running start index. The three shape methods all end in add,
 * which applies the shared settings.
 */
#include "engine/physics/collider_shape.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_settings.h>

#include "engine/physics/box2d_math.h"

namespace eng {

using physics_detail::toB2;

void ShapeBuilder::add(const b2Shape& shape) {
    // The settings are copied because add writes its own shape pointer. CreateFixture clones the
    // shape, so callers may pass a local one.
    b2FixtureDef def = settings_;
    def.shape = &shape;
    fixtures_.push_back(body_.CreateFixture(&def));
}

void ShapeBuilder::polygon(std::span<const Vec2> corners, Vec2 offset) {
    scratch_.mapped.clear();
    for (Vec2 p : corners) scratch_.mapped.push_back(toBody_.apply(p + offset));
    scratch_.pieces.clear();
    scratch_.sizes.clear();
    convexPieces(scratch_.mapped, b2_maxPolygonVertices, b2_linearSlop, scratch_.pieces,
                 scratch_.sizes, scratch_.convex);
    std::size_t first = 0;
    b2Vec2 piece[b2_maxPolygonVertices];
    for (int size : scratch_.sizes) {
        for (int i = 0; i < size; ++i)
            piece[i] = toB2(scratch_.pieces[first + static_cast<std::size_t>(i)]);
        // Pieces lie back to back: with sizes 3 and 4, the second starts at index 3.
        first += static_cast<std::size_t>(size);
        b2PolygonShape shape;
        shape.Set(piece, size);
        add(shape);
    }
}

void ShapeBuilder::circle(Vec2 center, float radius) {
    const float r = radius * toBody_.maxScale();
    // Written as a negated comparison so that a NaN radius is rejected too.
    if (!(r >= b2_linearSlop)) return;
    b2CircleShape shape;
    shape.m_p = toB2(toBody_.apply(center));
    shape.m_radius = r;
    add(shape);
}

void ShapeBuilder::edges(std::span<const Vec2> points, Vec2 offset) {
    bool started = false;
    Vec2 last;
    for (Vec2 local : points) {
        const Vec2 p = toBody_.apply(local + offset);
        if (!started) {
            last = p;
            started = true;
            continue;
        }
        // Too short a segment is merged into the next one.
        if ((p - last).length() < b2_linearSlop) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(toB2(last), toB2(p));
        add(shape);
        // Moves only when an edge was made, so the next point is measured from the end of the last
        // edge, not from a skipped point.
        last = p;
    }
}

}  // namespace eng
