#pragma once
// A position on a grid: x is the row from the top, y the column from the left. Above is
// row x - 1, to the left column y - 1. Positions outside a grid are valid values.

#include <string>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace TavroUtils::GameUtil {

struct GridPoint {
    int x = 0;
    int y = 0;

    GridPoint() = default;
    GridPoint(int x, int y) : x(x), y(y) {}
    static GridPoint Zero() { return {0, 0}; }

    // "(2,3)"; raw: "2,3".
    std::string ToString(bool raw = false) const;
    // The inverse of ToString(true); throws std::invalid_argument for other text.
    static GridPoint parseRaw(const std::string& raw);

    GridPoint operator+(GridPoint o) const { return {x + o.x, y + o.y}; }
    GridPoint operator-(GridPoint o) const { return {x - o.x, y - o.y}; }
    bool operator==(const GridPoint&) const = default;
    bool Equals(const GridPoint& o) const { return *this == o; }
    eng::Vec2 toVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static void describe(eng::Describe<GridPoint>& d) {
        d.field("x", &GridPoint::x).field("y", &GridPoint::y);
    }
};

}  // namespace TavroUtils::GameUtil
