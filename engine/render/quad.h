#pragma once
// Records (draw_commands.h) a texture drawn onto the parallelogram given by three of its corners in
// target pixels. Upright rectangles go through SDL's plain copy (unscaled when the sizes agree, the
// fast path of the software renderer); turned or tilted ones through textured triangles.

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/render/draw_commands.h"
#include "engine/render/texture_cache.h"

namespace eng {

struct Quad {
    SDL_FPoint topLeft, topRight, bottomLeft;
};

void drawQuad(DrawCommands& draw, const TextureCache::Entry& texture, const Quad& quad, Color tint);

// Records a solid rectangle in target pixels, blended unless it is opaque.
void fillRect(DrawCommands& draw, const SDL_FRect& rect, Color color);

}  // namespace eng
