#pragma once
// The book's window: resizable, of the product's size, full screen on F11, and keeping the
// display awake while it is open. Drawing into it is the render part's business.

#include <stdexcept>
#include <string>

#include "engine/platform/screen.h"

struct SDL_Window;

namespace eng {

struct WindowOptions {
    std::string title = "Tavro";
    int width = 1280;
    int height = 720;
};

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Window {
public:
    // Opens the window; throws WindowError when there is no display.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    platform::ScreenSize size() const;
    bool isFullScreen() const;
    void toggleFullScreen();

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace eng
