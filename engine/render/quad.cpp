/*
 * Chooses a cheap draw command for a textured quad or a solid fill. An axis-aligned quad becomes a
 * copy with a whole-pixel rectangle and flip flags; any other becomes two triangles. Colours whose
 * alpha converts to 0 record nothing, and blending is left off for opaque copies and fills.
 */
#include "engine/render/quad.h"

#include <cmath>

#include "engine/render/surface.h"

namespace eng {
namespace {

// The size in whole pixels: the texture's own when within a pixel of it, so the copy
// stays unscaled.
int snapSize(float shown, int texture) {
    // A 64-pixel texture shown at 63.2 stays 64, while at 62.6 it becomes 63.
    return std::fabs(shown - static_cast<float>(texture)) < 1.0f
               ? texture
               : static_cast<int>(std::lround(shown));
}

}  // namespace

void drawQuad(DrawCommands& draw, const TextureCache::Entry& texture, const Quad& q, Color tint) {
    const SDL_Color c = toSdl(tint);
    if (c.a == 0) return;
    SDL_Texture* tex = texture.texture;
    const bool upright = std::fabs(q.topRight.y - q.topLeft.y) < 0.01f &&
                         std::fabs(q.bottomLeft.x - q.topLeft.x) < 0.01f;
    if (upright) {
        const float w = q.topRight.x - q.topLeft.x;
        const float h = q.bottomLeft.y - q.topLeft.y;
        // A mirrored quad has its left corners on the right: running from x 100 to 40, it gives
        // dst.x 40, a width of 60 before snapping, and a horizontal flip.
        const SDL_Rect dst{static_cast<int>(std::lround(std::fmin(q.topLeft.x, q.topRight.x))),
                           static_cast<int>(std::lround(std::fmin(q.topLeft.y, q.bottomLeft.y))),
                           snapSize(std::fabs(w), texture.width),
                           snapSize(std::fabs(h), texture.height)};
        if (dst.w == 0 || dst.h == 0) return;
        const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
        draw.copy(tex, texture.stamp, texture.width, texture.height, dst, flip, c,
                  texture.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    // The fourth corner of the parallelogram: the two neighbouring corners added, less the one
    // they share.
    const SDL_FPoint br{q.topRight.x + q.bottomLeft.x - q.topLeft.x,
                        q.topRight.y + q.bottomLeft.y - q.topLeft.y};
    const SDL_Vertex v[4] = {{q.topLeft, c, {0, 0}},
                             {q.topRight, c, {1, 0}},
                             {q.bottomLeft, c, {0, 1}},
                             {br, c, {1, 1}}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    draw.geometry(tex, texture.stamp, v, indices, SDL_BLENDMODE_BLEND);
}

void fillRect(DrawCommands& draw, const SDL_FRect& rect, Color color) {
    const SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    // Blending an opaque fill changes nothing and costs the software renderer dearly.
    draw.fill(rect, c, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

}  // namespace eng
