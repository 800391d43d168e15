/*
 * Ties SDL's video subsystem, one SDL window and the keep-awake setting to the life of one object.
 * The constructor acquires them in that order and the destructor undoes them in reverse.
 */
#include "engine/platform/window.h"

#include <SDL.h>

namespace eng {

Window::Window(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("Cannot open a window: ") + SDL_GetError());
    // On a high-density screen the renderer draws at the screen's pixels (the event pump
    // scales the mouse's window points to them).
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // The message is copied first, because shutting the subsystem down may change SDL's error
        // text. The destructor does not run after a throwing constructor, so the subsystem is
        // released here.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("Cannot open a window: " + error);
    }
    platform::setScreenSize(size());
    platform::setNeverSleep(true);
}

Window::~Window() {
    platform::setNeverSleep(false);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

platform::ScreenSize Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

bool Window::isFullScreen() const {
    // The desktop flag contains the plain full-screen bit, so either kind of full screen counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggleFullScreen() {
    SDL_SetWindowFullscreen(window_, isFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace eng
