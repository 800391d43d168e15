/*
 * Cuts an outline into convex counter-clockwise pieces. convexPieces first has clean drop needless
 * corners, then gives up on outlines with too few corners or too little area and reverses
 * clockwise ones, because isConvex and earClip read a positive turn as a corner bulging outwards.
 * Convex rings go to fan, others to earClip. The scratch buffers are refilled on each call, while
 * pieces and sizes are only appended to.
 */
#include "engine/physics/convex_parts.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Twice the signed area of triangle abc, positive for a left turn: (0, 0), (1, 0), (1, 1) gives 1.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, c - b);
}

float signedArea(const std::vector<Vec2>& ring) {
    float twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i)
        twice += cross(ring[i], ring[(i + 1) % ring.size()]);
    return twice * 0.5f;
}

// Drops repeated corners and corners on a straight line between their neighbours.
void clean(std::span<const Vec2> corners, float minEdge, std::vector<Vec2>& ring) {
    ring.clear();
    for (Vec2 p : corners)
        if (ring.empty() || (p - ring.back()).length() >= minEdge) ring.push_back(p);
    while (ring.size() > 1 && (ring.front() - ring.back()).length() < minEdge) ring.pop_back();
    bool dropped = true;
    while (dropped && ring.size() >= 3) {
        dropped = false;
        for (std::size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
            const Vec2 a = ring[(i + ring.size() - 1) % ring.size()];
            const Vec2 b = ring[i];
            const Vec2 c = ring[(i + 1) % ring.size()];
            // b lies within a quarter of minEdge of the line from a to c.
            if (std::abs(turn(a, b, c)) <= 0.25f * minEdge * (c - a).length()) {
                // Erasing moves the next corner into slot i, which ++i then skips; the outer loop
                // makes another pass to cover it and any neighbours that have become straight.
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
            }
        }
    }
}

bool isConvex(const std::vector<Vec2>& ring) {
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (turn(ring[i], ring[(i + 1) % ring.size()], ring[(i + 2) % ring.size()]) < 0)
            return false;
    return true;
}

// Expects a, b, c counter-clockwise; points on the border count as inside.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
}

void fan(const std::vector<Vec2>& ring, int maxCorners, std::vector<Vec2>& pieces,
         std::vector<int>& sizes) {
    const int n = static_cast<int>(ring.size());
    for (int start = 1; start < n - 1;) {
        // Each piece is ring[0] plus a run that begins with the previous run's last corner. For 10
        // corners and a limit of 8 the runs are 1 to 7 and 7 to 9, giving sizes 8 and 4.
        // maxCorners must be at least 3, or start would not advance.
        const int end = std::min(start + maxCorners - 2, n - 1);
        pieces.push_back(ring[0]);
        for (int i = start; i <= end; ++i) pieces.push_back(ring[static_cast<std::size_t>(i)]);
        sizes.push_back(end - start + 2);
        start = end;
    }
}

void earClip(const std::vector<Vec2>& ring, float minArea, std::vector<int>& open,
             std::vector<Vec2>& pieces, std::vector<int>& sizes) {
    open.clear();
    for (int i = 0; i < static_cast<int>(ring.size()); ++i) open.push_back(i);
    auto at = [&](std::size_t k) { return ring[static_cast<std::size_t>(open[k % open.size()])]; };
    auto emit = [&](Vec2 a, Vec2 b, Vec2 c) {
        // A sliver is left out of the output, yet its corner is still clipped, so the loop goes
        // on.
        if (turn(a, b, c) * 0.5f < minArea) return;
        pieces.insert(pieces.end(), {a, b, c});
        sizes.push_back(3);
    };
    while (open.size() > 3) {
        bool clipped = false;
        for (std::size_t k = 0; k < open.size(); ++k) {
            // Adding open.size() before subtracting 1 keeps the unsigned index from wrapping at k
            // = 0.
            const Vec2 a = at(k + open.size() - 1), b = at(k), c = at(k + 1);
            if (turn(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < open.size() && empty; ++j) {
                const Vec2 p = at(j);
                // Compared by position, not index, so another corner at the same spot as a
                // triangle corner does not block the ear.
                if (p == a || p == b || p == c) continue;
                empty = !inTriangle(p, a, b, c);
            }
            if (!empty) continue;
            emit(a, b, c);
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            break;
        }
        // A self-crossing outline has no ear left: keep the pieces found so far.
        if (!clipped) return;
    }
    emit(at(0), at(1), at(2));
}

}  // namespace

void convexPieces(std::span<const Vec2> corners, int maxCorners, float minEdge,
                  std::vector<Vec2>& pieces, std::vector<int>& sizes, ConvexScratch& scratch) {
    std::vector<Vec2>& ring = scratch.ring;
    clean(corners, minEdge, ring);
    if (ring.size() < 3) return;
    const float area = signedArea(ring);
    const float minArea = minEdge * minEdge;
    if (std::abs(area) < minArea) return;
    if (area < 0) std::reverse(ring.begin(), ring.end());
    if (isConvex(ring)) {
        fan(ring, maxCorners, pieces, sizes);
    } else {
        earClip(ring, minArea, scratch.open, pieces, sizes);
    }
}

}  // namespace eng
