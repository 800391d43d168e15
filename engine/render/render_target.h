#pragma once
// Where frames are drawn: the window (SDL's accelerated renderer, or its software renderer
// when there is no accelerated one) or, headless, an off-screen software surface. Both
// are read back the same way, so screenshots work in either.

#include <SDL.h>

#include <memory>

#include "engine/platform/screen.h"
#include "engine/render/renderer_choice.h"
#include "engine/render/surface.h"

namespace eng {

class Window;

class RenderTarget {
public:
    virtual ~RenderTarget();
    SDL_Renderer* sdl() const { return renderer_; }
    // The drawable size in pixels.
    virtual platform::ScreenSize size() const = 0;
    virtual void present() = 0;
    // Whether anyone sees the frames drawn here; frames no one sees are not drawn.
    virtual bool seen() const { return true; }
    // The pixels of the frame drawn last.
    SurfacePtr readPixels() const;

protected:
    SDL_Renderer* renderer_ = nullptr;
};

class HeadlessTarget : public RenderTarget {
public:
    // Throws std::runtime_error when the surface cannot be made. An unseen target (a
    // headless run of the book) is drawn only for the frames saved as screenshots.
    HeadlessTarget(int width, int height, bool seen = true);
    ~HeadlessTarget() override;
    platform::ScreenSize size() const override { return {surface_->w, surface_->h}; }
    // Runs the queued drawing into the surface.
    void present() override { SDL_RenderFlush(renderer_); }
    bool seen() const override { return seen_; }

private:
    SurfacePtr surface_;
    bool seen_;
};

class WindowTarget : public RenderTarget {
public:
    // Throws WindowError when the window has no renderer at all.
    explicit WindowTarget(Window& window, RendererChoice choice = RendererChoice::Auto);
    platform::ScreenSize size() const override;
    void present() override { SDL_RenderPresent(renderer_); }
    // Not while the window is minimised or hidden.
    bool seen() const override;

private:
    Window& window_;
};

}  // namespace eng
