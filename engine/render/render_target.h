#pragma once
// Where frames are drawn: the window (SDL's accelerated renderer, or its software renderer
// when there is no accelerated one) or, headless, an off-screen software surface. Both
// are read back the same way, so screenshots work in either. A target that keeps its pixels
// from one frame to the next (a surface in memory, the software renderer's window surface) is
// redrawn and presented only where a frame changed.

#include <SDL.h>

#include <atomic>
#include <memory>
#include <span>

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
    // Shows the frame: only the `damage` rectangles changed since the last one shown, or
    // the whole of it when `damage` is empty.
    virtual void present(std::span<const SDL_Rect> damage = {}) = 0;
    // Whether the pixels of the last frame stay in the target for the next to draw over.
    virtual bool keepsFrames() const { return true; }
    // Whether what the target showed was lost since the last call (the window was exposed
    // or resized): the next frame is then drawn whole.
    virtual bool takeLostFrame() { return false; }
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
    void present(std::span<const SDL_Rect>) override { SDL_RenderFlush(renderer_); }
    bool seen() const override { return seen_; }

private:
    SurfacePtr surface_;
    bool seen_;
};

class WindowTarget : public RenderTarget {
public:
    // Throws WindowError when the window has no renderer at all.
    explicit WindowTarget(Window& window, RendererChoice choice = RendererChoice::Auto);
    ~WindowTarget() override;
    platform::ScreenSize size() const override;
    // The software renderer's window surface is updated by rectangles; an accelerated
    // renderer's frames are presented whole.
    void present(std::span<const SDL_Rect> damage) override;
    bool keepsFrames() const override { return software_; }
    bool takeLostFrame() override;
    // Not while the window is minimised or hidden.
    bool seen() const override;

private:
    static int watchWindow(void* self, SDL_Event* event);

    Window& window_;
    bool software_ = false;
    std::atomic<bool> lostFrame_{true};
};

}  // namespace eng
