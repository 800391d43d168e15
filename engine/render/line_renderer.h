#pragma once
// Draws a polyline through its points, in world coordinates or in its object's local
// ones, its width and colour going from the start values at the first point to the end
// values at the last, along the line's length.

#include <SDL.h>

#include <algorithm>
#include <initializer_list>
#include <span>

#include "engine/core/kept_blocks.h"
#include "engine/render/renderer.h"

namespace eng {

class LineRenderer : public Renderer {
public:
    // Room for a drawn line to grow point by point without allocating at once.
    LineRenderer() { positions_.reserve(64); }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int count) {
        positions_.resize(static_cast<std::size_t>(std::max(0, count)));
    }
    Vec3 getPosition(int index) const { return positions_.at(static_cast<std::size_t>(index)); }
    void setPosition(int index, Vec3 p) { positions_.at(static_cast<std::size_t>(index)) = p; }
    std::span<const Vec3> positions() const { return positions_; }
    void setPositions(std::initializer_list<Vec3> points) { positions_.assign(points); }

    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool on) { useWorldSpace_ = on; }
    float startWidth() const { return startWidth_; }
    void setStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float w) { endWidth_ = w; }
    void setWidth(float w) { startWidth_ = endWidth_ = w; }
    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void setEndColor(Color c) { endColor_ = c; }

    void draw(const DrawContext& ctx) override;

    static void describe(Describe<LineRenderer>& d) {
        d.base<Renderer>()
            .field("positions", &LineRenderer::positions_)
            .field("useWorldSpace", &LineRenderer::useWorldSpace_)
            .field("startWidth", &LineRenderer::startWidth_)
            .field("endWidth", &LineRenderer::endWidth_)
            .field("startColor", &LineRenderer::startColor_)
            .field("endColor", &LineRenderer::endColor_);
    }

private:
    KeptVector<Vec3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    // Reused between frames: drawing allocates nothing in steady state.
    KeptVector<SDL_Vertex> vertices_;
    KeptVector<int> indices_;
    KeptVector<Vec2> points_;
};

}  // namespace eng
