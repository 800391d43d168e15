#pragma once
// Splits a polygon into pieces Box2D accepts: convex, with at most a given number of
// corners, and with an area.

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct ConvexScratch {
    std::vector<Vec2> ring;
    std::vector<int> open;
};

// Appends the convex pieces of the simple polygon `corners` (in either winding) to
// `pieces`, counter-clockwise, and their corner counts to `sizes`. Corners nearer than
// `minEdge` to the previous one and corners on a straight line are dropped first; a
// polygon left without area gives no piece. A convex polygon is fanned into pieces of at
// most `maxCorners`; a concave one is cut into triangles by ear clipping.
void convexPieces(std::span<const Vec2> corners, int maxCorners, float minEdge,
                  std::vector<Vec2>& pieces, std::vector<int>& sizes, ConvexScratch& scratch);

}  // namespace eng
