/*
 * Turns the points into a band of triangles in target pixels: two vertices per point, one on each
 * side, and two triangles joining each pair to the one before. A first pass measures the whole
 * length, so the second can blend width and colour by the share of it covered so far. The band
 * goes out as one untextured, blended geometry command.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/draw_context.h"
#include "engine/render/surface.h"

namespace eng {

ENG_COMPONENT(LineRenderer);

namespace {

Vec2 normalised(Vec2 v) {
    const float len = v.length();
    return len > 1e-6f ? v / len : Vec2{0, 0};
}

Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace

void LineRenderer::draw(const DrawContext& ctx) {
    if (positions_.size() < 2) return;
    const Transform& t = transform();
    points_.clear();
    for (Vec3 p : positions_) {
        const SDL_FPoint px = ctx.toPixels(useWorldSpace_ ? p : t.transformPoint(p));
        points_.push_back({px.x, px.y});
    }
    float total = 0;
    for (std::size_t i = 1; i < points_.size(); ++i)
        total += (points_[i] - points_[i - 1]).length();

    vertices_.clear();
    indices_.clear();
    float along = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) along += (points_[i] - points_[i - 1]).length();
        const float f = total > 0 ? along / total : 0;
        // The offset at a joint follows the mean of its two segments' directions.
        const Vec2 in = i > 0 ? normalised(points_[i] - points_[i - 1]) : Vec2{};
        const Vec2 out = i + 1 < points_.size() ? normalised(points_[i + 1] - points_[i]) : Vec2{};
        Vec2 dir = normalised(in + out);
        // Where the line doubles back exactly, the two directions cancel, so the outgoing
        // segment's direction serves instead.
        if (dir == Vec2{0, 0}) dir = out == Vec2{0, 0} ? in : out;
        const Vec2 normal{-dir.y, dir.x};
        // Keep the line's width through a bend, within reason at sharp ones.
        const Vec2 segment = out == Vec2{0, 0} ? in : out;
        const float cosine = std::fabs(normal.x * -segment.y + normal.y * segment.x);
        // A right-angle bend has a cosine of about 0.707 and widens the joint 1.41 times; the
        // floor of 0.3 stops the widening at about 3.33.
        const float stretch = 1.0f / std::fmax(cosine, 0.3f);
        const float half = lerp(startWidth_, endWidth_, f) * ctx.pixelsPerUnit * 0.5f * stretch;
        const SDL_Color c = toSdl(mix(startColor_, endColor_, f));
        const Vec2 a = points_[i] + normal * half, b = points_[i] - normal * half;
        vertices_.push_back({{a.x, a.y}, c, {0, 0}});
        vertices_.push_back({{b.x, b.y}, c, {0, 0}});
        if (i > 0) {
            const int k = static_cast<int>(i * 2);
            // For i = 1, k is 2: triangles 0,1,2 and 1,3,2 between the first two points.
            indices_.insert(indices_.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    ctx.draw->geometry(nullptr, 0, vertices_, indices_, SDL_BLENDMODE_BLEND);
}

}  // namespace eng
