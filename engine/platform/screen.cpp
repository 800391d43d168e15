/*
 * Holds one shared screen size that others set and read, and passes the wish to stay awake
 * straight on to SDL.
 */
#include "engine/platform/screen.h"

#include <SDL.h>

#include "engine/core/static_reset.h"

namespace eng::platform {
namespace {
ScreenSize current;
ENG_STATIC_RESET([] { current = ScreenSize{}; });
}  // namespace

ScreenSize screenSize() {
    return current;
}

void setScreenSize(ScreenSize size) {
    current = size;
}

void setNeverSleep(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace eng::platform
