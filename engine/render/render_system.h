#pragma once
// Draws the world every frame, at the render phase: the screen is cleared black, then each
// camera, in order of depth, fills its viewport with its background and draws the world's
// renderers in draw order (see renderer.h) clipped to it; overlays (the UI) are drawn over
// everything; then due screenshots are written and the frame is presented. The drawing is
// first recorded (draw_commands.h); on a target that keeps its pixels only the rectangles
// that changed since the last drawn frame are redrawn and presented (damage.h), and a frame
// in which nothing changed is neither drawn nor presented.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/render/damage.h"
#include "engine/render/draw_commands.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_target.h"
#include "engine/render/texture_cache.h"

namespace eng {

class Camera;

// Something drawn over the world in screen pixels, after every camera.
class Overlay {
public:
    virtual ~Overlay() = default;
    virtual void drawOverlay(DrawCommands& draw, TextureCache& textures,
                             platform::ScreenSize screen) = 0;
};

struct RenderSettings {
    // Sorting layers in rank order (content/project.json's "sortingLayers").
    std::vector<std::string> sortingLayers{"Default"};
};

// Tracked, so parts that hang on it (overlays) can tell whether it is still there.
class RenderSystem : public System, public Tracked {
public:
    RenderSystem(Engine& engine, std::unique_ptr<RenderTarget> target,
                 RenderSettings settings = {});
    ~RenderSystem() override;

    // Draws, captures and presents a frame; a frame that no one sees (render_target.h) and
    // no screenshot is due for is not drawn.
    void render(Engine& engine) override;
    // Wall seconds the last render() took, drawing to presenting: what a frame spent on
    // drawing, told apart from the rest of Engine::step (bench/game_scenes.cpp).
    double lastRenderSeconds() const { return lastRenderSeconds_; }
    void sceneUnloaded(Engine& engine) override;

    // Draws a frame without presenting it: whole, or only where it changed.
    void drawFrame();
    // Every frame drawn whole.
    void setDrawWhole(bool whole) { drawWhole_ = whole; }
    // Draws the frame drawn last again, whole, from the same commands (a reference for a
    // frame drawn by rectangles); before anything else is drawn or unloaded.
    void redrawWhole();
    // What the last drawFrame() drew: nothing, the whole frame, or these rectangles.
    enum class Drawn { Nothing, Whole, Rects };
    Drawn lastDrawn() const { return lastDrawn_; }
    std::span<const SDL_Rect> lastDamage() const { return damage_.rects(); }

    // Saves the screen as a PNG after the first frame drawn at or after game time `atTime`.
    void requestScreenshot(double atTime, std::filesystem::path file);
    // The pixels of the frame drawn last.
    SurfacePtr capture() const { return target_->readPixels(); }

    DrawList& drawList() { return drawList_; }
    TextureCache& textures() { return textures_; }
    RenderTarget& target() { return *target_; }

    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    Camera* mainCamera() const;

    void addOverlay(Overlay& overlay) { overlays_.push_back(&overlay); }
    void removeOverlay(Overlay& overlay) { std::erase(overlays_, &overlay); }

private:
    struct Screenshot {
        double atTime;
        std::filesystem::path file;
    };

    // Records the frame and draws what changed of it, or all of it when the target does
    // not keep its pixels and `pixelsWanted` (to be read back).
    void draw(bool pixelsWanted);
    void record(platform::ScreenSize screen);
    void drawCamera(Camera& camera, platform::ScreenSize screen);
    bool screenshotDue(double now) const;
    void saveDueScreenshots(double now);

    Engine& engine_;
    std::unique_ptr<RenderTarget> target_;
    TextureCache textures_;
    DrawList drawList_;
    DrawCommands commands_;
    Damage damage_;
    // Whether the target holds a drawn frame, and of which size.
    bool drawnBefore_ = false;
    platform::ScreenSize drawnSize_{};
    bool drawWhole_ = false;
    Drawn lastDrawn_ = Drawn::Nothing;
    std::vector<Camera*> cameras_;
    std::vector<Overlay*> overlays_;
    std::vector<Screenshot> screenshots_;
    double lastRenderSeconds_ = 0;
};

}  // namespace eng
