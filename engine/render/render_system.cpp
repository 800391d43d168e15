/*
 * Runs a frame in stages: the cameras and overlays record commands, the damage search compares
 * them with the previous frame's, and the changed rectangles, or the whole frame, are replayed and
 * presented. Cameras are recorded in rising depth and overlays last, so later ones cover earlier
 * ones. Screenshots wait in a queue until the engine's time reaches theirs, and a due one makes a
 * frame be drawn even while the target is not seen. lastDrawn_ carries the outcome of draw() to
 * render().
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/quad.h"
#include "engine/render/renderer.h"

namespace eng {

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderTarget> target,
                           RenderSettings settings)
    : engine_(engine),
      target_(std::move(target)),
      textures_(target_->sdl()),
      drawList_(engine, std::move(settings.sortingLayers)) {
    platform::setScreenSize(target_->size());
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::render(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    lastRenderSeconds_ = 0;
    if (!target_->seen() && !screenshotDue(engine.time().time)) return;
    draw(screenshotDue(engine.time().time));
    // Read before present(), after which SDL no longer guarantees the back buffer's contents.
    saveDueScreenshots(engine.time().time);
    if (lastDrawn_ == Drawn::Nothing) return;
    // An empty list stands for the whole frame; Rects is only set when there is at least one
    // rectangle.
    target_->present(lastDrawn_ == Drawn::Rects ? damage_.rects() : std::span<const SDL_Rect>{});
    lastRenderSeconds_ = std::chrono::duration<double>(Clock::now() - start).count();
}

void RenderSystem::sceneUnloaded(Engine&) {
    textures_.prune();
}

void RenderSystem::drawFrame() {
    draw(true);
}

void RenderSystem::draw(bool pixelsWanted) {
    SDL_Renderer* sdl = target_->sdl();
    const platform::ScreenSize screen = target_->size();
    platform::setScreenSize(screen);
    textures_.prune();
    textures_.freeReplaced();
    record(screen);
    // Called on its own line, so that the || chain below cannot skip it.
    const bool lost = target_->takeLostFrame();
    // Comparing commands only tells what changed on the target if an earlier frame was drawn at
    // this size and not lost.
    bool whole = drawWhole_ || lost || !drawnBefore_ || screen.width != drawnSize_.width ||
                 screen.height != drawnSize_.height;
    if (!whole) {
        damage_.find(commands_, screen.width, screen.height);
        whole = damage_.whole();
    }
    drawnBefore_ = true;
    drawnSize_ = screen;
    // A target that does not keep its pixels (an accelerated renderer's back buffer) is
    // drawn whole or not at all, and whole when its pixels are to be read.
    if (!whole && !target_->keepsFrames() && (pixelsWanted || !damage_.rects().empty()))
        whole = true;
    if (whole) {
        commands_.replayAll(sdl);
        lastDrawn_ = Drawn::Whole;
    } else {
        for (const SDL_Rect& r : damage_.rects()) commands_.replayIn(sdl, r);
        lastDrawn_ = damage_.rects().empty() ? Drawn::Nothing : Drawn::Rects;
    }
}

// Replays the last recorded commands without recording or comparing anew.
void RenderSystem::redrawWhole() {
    commands_.replayAll(target_->sdl());
}

void RenderSystem::record(platform::ScreenSize screen) {
    commands_.begin(screen.width, screen.height);
    // Few cameras: an insertion sort, stable (equal depths keep their order) and without
    // allocating.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j - 1]->depth() > cameras_[j]->depth(); --j)
            std::swap(cameras_[j - 1], cameras_[j]);
    for (Camera* c : cameras_) drawCamera(*c, screen);
    commands_.setClip(nullptr);
    for (Overlay* o : overlays_) o->drawOverlay(commands_, textures_, screen);
}

void RenderSystem::drawCamera(Camera& camera, platform::ScreenSize screen) {
    const Rect view = camera.pixelRect();
    // Whole pixels, so neighbouring viewports neither overlap nor leave a seam.
    const int left = static_cast<int>(std::lround(view.x));
    const int right = static_cast<int>(std::lround(view.x + view.width));
    const int top = static_cast<int>(std::lround(screen.height - (view.y + view.height)));
    const int bottom = static_cast<int>(std::lround(screen.height - view.y));
    if (right <= left || bottom <= top) return;
    const SDL_Rect clip{left, top, right - left, bottom - top};
    commands_.setClip(&clip);
    if (camera.clears()) {
        Color bg = camera.backgroundColor();
        // Full alpha makes the fill cover what lies below, and lets fillRect() record it without
        // blending.
        bg.a = 1;
        fillRect(commands_,
                 {static_cast<float>(clip.x), static_cast<float>(clip.y),
                  static_cast<float>(clip.w), static_cast<float>(clip.h)},
                 bg);
    }
    DrawContext ctx;
    ctx.draw = &commands_;
    ctx.textures = &textures_;
    ctx.pixelsPerUnit = camera.pixelsPerUnit();
    const Vec3 at = camera.transform().position();
    const float centreX = view.x + view.width / 2;
    const float centreY = static_cast<float>(screen.height) - (view.y + view.height / 2);
    // Puts the camera's position at the viewport's centre. With centre (640, 360), camera (2, 1)
    // and 100 pixels per unit, the origin is (440, 460), and toPixels() takes (2, 1) back to (640,
    // 360).
    ctx.origin = {centreX - at.x * ctx.pixelsPerUnit, centreY + at.y * ctx.pixelsPerUnit};
    for (Renderer* r : drawList_.ordered()) r->draw(ctx);
}

void RenderSystem::requestScreenshot(double atTime, std::filesystem::path file) {
    screenshots_.push_back({atTime, std::move(file)});
}

bool RenderSystem::screenshotDue(double now) const {
    return std::any_of(screenshots_.begin(), screenshots_.end(),
                       [&](const Screenshot& s) { return s.atTime <= now; });
}

void RenderSystem::saveDueScreenshots(double now) {
    if (screenshots_.empty()) return;
    for (auto it = screenshots_.begin(); it != screenshots_.end();) {
        if (it->atTime > now + 1e-9) {
            ++it;
            continue;
        }
        std::string error;
        SurfacePtr pixels = capture();
        if (!pixels) {
            log::error("Cannot read the screen for " + it->file.string() + ": " + SDL_GetError());
        } else if (!savePng(*pixels, it->file, error)) {
            log::error("Cannot save the screenshot " + it->file.string() + ": " + error);
        } else {
            log::info("Screenshot saved: " + it->file.string());
        }
        // Dropped after a failure as well, or it would be tried again every frame.
        it = screenshots_.erase(it);
    }
}

void RenderSystem::addCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void RenderSystem::removeCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->object().name() == "Main Camera") return c;
    // record() sorts cameras_ by depth, so right after a frame the fallback is the camera of
    // lowest depth.
    return cameras_.empty() ? nullptr : cameras_.front();
}

}  // namespace eng
