/*
 * Makes the SDL renderer that frames are drawn with, over a surface in memory or over a window,
 * and hands the finished pixels to the screen or back to a caller. The subclasses create the
 * renderer in their constructors and the base class destroys whatever is left of it. For a window,
 * the kind of renderer that was obtained is kept in software_, which then decides how present()
 * shows a frame. An SDL event watch sets lostFrame_ and takeLostFrame() clears it.
 */
#include "engine/render/render_target.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/window.h"

namespace eng {

RenderTarget::~RenderTarget() {
    // Null when a subclass has already destroyed it, as HeadlessTarget does, or when its
    // constructor threw before making one.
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
    // The base destructor runs after this one and would destroy the renderer a second time if the
    // pointer stayed set.
    renderer_ = nullptr;
}

namespace {

// The OpenGL renderer string of an OpenGL renderer (its context is current once it is
// made), or "" for another kind.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The prefix also takes in SDL's OpenGL ES renderers: "opengles2" passes, while "direct3d11"
    // gives "".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        !std::string_view(info.name).starts_with("opengl"))
        return "";
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

WindowTarget::WindowTarget(Window& window, RendererChoice choice) : window_(window) {
    if (choice != RendererChoice::Software) {
        renderer_ = SDL_CreateRenderer(window.sdl(), -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_)
            log::warning(std::string("No accelerated renderer (") + SDL_GetError() +
                         "); drawing in software");
    }
    // Only Auto looks at the driver; Accelerated keeps the renderer it got.
    if (renderer_ && choice == RendererChoice::Auto) {
        const std::string gl = glRendererOf(renderer_);
        if (isSoftwareRasteriser(gl)) {
            log::info("The OpenGL driver draws on the processor (" + gl +
                      "); drawing with SDL's software renderer instead");
            // A window can have only one renderer, so this one must go before another is made; the
            // null pointer leads into the software branch below.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_) {
        // The software renderer draws into the window surface; that surface goes to the
        // screen straight, not through an OpenGL texture, so it can be updated by rectangles.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window.sdl(), -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) {
        log::info(std::string("Drawing the window with SDL's ") + info.name + " renderer");
        // Taken from the renderer's own flags, not from the branch that made it.
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    if (!renderer_)
        throw WindowError(std::string("Cannot draw into the window: ") + SDL_GetError());
    // Comes after the last throw: the destructor does not run for a constructor that throws, so an
    // earlier watch would be left pointing at a dead object.
    SDL_AddEventWatch(&WindowTarget::watchWindow, this);
}

WindowTarget::~WindowTarget() {
    SDL_DelEventWatch(&WindowTarget::watchWindow, this);
}

// SDL may call this on the thread that pushed the event, so it touches nothing but the atomic
// flag. The return value of an event watch is ignored.
int WindowTarget::watchWindow(void* self, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            static_cast<WindowTarget*>(self)->lostFrame_ = true;
            break;
        default:
            break;
    }
    return 0;
}

bool WindowTarget::takeLostFrame() {
    // Reads and clears in one step, so an event arriving meanwhile is kept for the next call. The
    // flag starts true, so the first call reports a lost frame.
    return lostFrame_.exchange(false);
}

void WindowTarget::present(std::span<const SDL_Rect> damage) {
    if (!software_ || damage.empty()) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // SDL queues drawing; the queue has to reach the window surface before its rectangles are
    // copied to the screen.
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window_.sdl(), damage.data(), static_cast<int>(damage.size()));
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
