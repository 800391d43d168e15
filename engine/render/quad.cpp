/*
 * Turns corner points in target pixels into SDL calls, choosing a rectangle copy or two triangles
 * by how far the top and left edges stray from the axes. Both textured paths set the texture's
 * modulation and blend mode before drawing, because SDL keeps those on the texture from one draw
 * to the next. A fully transparent colour returns before anything is drawn.
 */
#include "engine/render/quad.h"

#include <cmath>

#include "engine/render/surface.h"

namespace eng {
namespace {

// The size in whole pixels: the texture's own when within a pixel of it, so the copy
// stays unscaled.
int snapSize(float shown, int texture) {
    // A texture 100 pixels wide shown at 100.7 gives 100, where rounding would give 101; shown at
    // 101.2 it is more than a pixel off and gives 101.
    return std::fabs(shown - static_cast<float>(texture)) < 1.0f
               ? texture
               : static_cast<int>(std::lround(shown));
}

}  // namespace

void drawQuad(SDL_Renderer* sdl, const TextureCache::Entry& texture, const Quad& q, Color tint) {
    const SDL_Color c = toSdl(tint);
    if (c.a == 0) return;
    SDL_Texture* tex = texture.texture;
    const bool upright = std::fabs(q.topRight.y - q.topLeft.y) < 0.01f &&
                         std::fabs(q.bottomLeft.x - q.topLeft.x) < 0.01f;
    if (upright) {
        const float w = q.topRight.x - q.topLeft.x;
        const float h = q.bottomLeft.y - q.topLeft.y;
        // A mirrored quad has its top left corner on the right or at the bottom, so the smaller
        // coordinate places the rectangle; the mirroring itself goes into the flip flags below.
        const SDL_Rect dst{static_cast<int>(std::lround(std::fmin(q.topLeft.x, q.topRight.x))),
                           static_cast<int>(std::lround(std::fmin(q.topLeft.y, q.bottomLeft.y))),
                           snapSize(std::fabs(w), texture.width),
                           snapSize(std::fabs(h), texture.height)};
        if (dst.w == 0 || dst.h == 0) return;
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_SetTextureBlendMode(
            tex, texture.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
        if (flip == 0) {
            SDL_RenderCopy(sdl, tex, nullptr, &dst);
        } else {
            SDL_RenderCopyEx(sdl, tex, nullptr, &dst, 0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    // The tint travels in the vertices on this path, so the texture's own modulation goes back to
    // neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The fourth corner follows from the other three: (10, 10), (30, 20) and (5, 40) give (25,
    // 50).
    const SDL_FPoint br{q.topRight.x + q.bottomLeft.x - q.topLeft.x,
                        q.topRight.y + q.bottomLeft.y - q.topLeft.y};
    const SDL_Vertex v[4] = {{q.topLeft, c, {0, 0}},
                             {q.topRight, c, {1, 0}},
                             {q.bottomLeft, c, {0, 1}},
                             {br, c, {1, 1}}};
    // Two triangles sharing the diagonal from top right to bottom left.
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(sdl, tex, v, 4, indices, 6);
}

void fillRect(SDL_Renderer* sdl, const SDL_FRect& rect, Color color) {
    const SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    // Blending an opaque fill changes nothing and costs the software renderer dearly.
    SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(sdl, &rect);
}

}  // namespace eng
