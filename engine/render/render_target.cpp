#include "engine/render/render_target.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/window.h"

namespace eng {

RenderTarget::~RenderTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

SurfacePtr RenderTarget::readPixels() const {
    const platform::ScreenSize s = size();
    SurfacePtr out = makeSurface(s.width, s.height);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                             out->pitch) != 0)
        return nullptr;
    return out;
}

HeadlessTarget::HeadlessTarget(int width, int height, bool seen)
    : surface_(makeSurface(width, height)), seen_(seen) {
    if (!surface_)
        throw std::runtime_error(std::string("Cannot make the drawing surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    if (!renderer_)
        throw std::runtime_error(std::string("Cannot make the software renderer: ") +
                                 SDL_GetError());
}

// The renderer draws into the surface, so it goes first.
HeadlessTarget::~HeadlessTarget() {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

WindowTarget::WindowTarget(Window& window) : window_(window) {
    renderer_ = SDL_CreateRenderer(window.sdl(), -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        log::warning(std::string("No accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        renderer_ = SDL_CreateRenderer(window.sdl(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_)
        throw WindowError(std::string("Cannot draw into the window: ") + SDL_GetError());
}

bool WindowTarget::seen() const {
    return (SDL_GetWindowFlags(window_.sdl()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

platform::ScreenSize WindowTarget::size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

}  // namespace eng
