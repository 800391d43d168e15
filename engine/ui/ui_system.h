#pragma once
// The UI over the world: draws every canvas after the world (as an overlay of the render
// system) and routes pointer and key events to the controls, on its own, apart from the
// world's pointer events.
//
// Pointer: a press goes to the control under the topmost raycast-target graphic (a hidden
// control, or one covered by another graphic, gets nothing); that control becomes the
// selected one (pressing where no control is clears the selection); dragging goes to the
// pressed control; a release over it is a click. Keys and typed text go to the selected
// control. Events come from the event pump, read at the input phase of each frame, or
// straight through handle().

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/platform/input_event.h"
#include "engine/render/render_system.h"

namespace eng {
class EventPump;
}

namespace eng::ui {

class Canvas;
class Graphic;
class Selectable;

class UiSystem : public System, public Overlay {
public:
    // Listens to the engine's event pump and draws through its render system, when the
    // engine has them (add those first).
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    void handle(const InputEvent& event);

    // The control pressed last, or null.
    Selectable* selected() const { return selected_.get(); }
    void setSelected(Selectable* control);

    // The topmost raycast-target graphic at a screen point, or null.
    Graphic* raycast(Vec2 screen) const;
    // The control a press at a screen point would reach, or null.
    Selectable* controlAt(Vec2 screen) const;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    void drawOverlay(SDL_Renderer* sdl, TextureCache& textures,
                     platform::ScreenSize screen) override;

private:
    // The graphics of the canvases in draw order, gathered into a buffer kept between
    // frames.
    const std::vector<Graphic*>& graphicsInOrder() const;

    Ref<EventPump> pump_;
    Ref<RenderSystem> render_;
    std::uint64_t listenToken_ = 0;
    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> canvasOrder_;
    mutable std::vector<Graphic*> graphics_;
    Ref<Selectable> pressed_;
    Ref<Selectable> selected_;
};

}  // namespace eng::ui
