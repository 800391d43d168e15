/*
 * Sets SDL's default cursor, doing nothing before the video subsystem is initialised.
 */
#include "engine/platform/cursor.h"

#include <SDL.h>

namespace eng::platform {

void resetCursor() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_Cursor* arrow = SDL_GetDefaultCursor()) SDL_SetCursor(arrow);
}

}  // namespace eng::platform
