/*
 * Derives corners, centre and containment from one corner and a size, and registers the four
 * fields by name.
 */
#pragma once
// An axis-aligned rectangle: its lower-left corner and its size. Passed by value.

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // The lower edges belong to the rectangle and the upper ones do not, so neighbours never both
    // claim a point on their shared edge; an empty rectangle contains nothing.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;

    static void describe(Describe<Rect>& d) {
        d.field("x", &Rect::x)
            .field("y", &Rect::y)
            .field("width", &Rect::width)
            .field("height", &Rect::height);
    }
};

}  // namespace eng
