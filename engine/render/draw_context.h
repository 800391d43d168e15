#pragma once
// What a renderer needs to draw itself through one camera: the frame's draw commands, the texture
// cache, and the mapping from world units to the target's pixels (origin top-left, y down).

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/render/draw_commands.h"
#include "engine/render/texture_cache.h"

namespace eng {

struct DrawContext {
    DrawCommands* draw = nullptr;
    TextureCache* textures = nullptr;
    // The pixel where world (0, 0) lands, and the pixels per world unit.
    Vec2 origin;
    float pixelsPerUnit = 1;

    SDL_FPoint toPixels(Vec3 world) const {
        return {origin.x + world.x * pixelsPerUnit, origin.y - world.y * pixelsPerUnit};
    }
};

}  // namespace eng
