#pragma once
// The UI over the world: draws every canvas after the world (as an overlay of the render
// system) and routes pointer and key events to the controls, on its own, apart from the
// world's pointer events.
//
// Pointer: a press goes to the control under the topmost raycast-target graphic (a hidden
// control, or one covered by another graphic, gets nothing); that control becomes the
// selected one (pressing where no control is clears the selection); dragging goes to the
// pressed control; a release over it is a click. Keys and typed text go to the selected
// control. The UI is the layer over the world of the engine's pointer router, which hands
// it the pointer events of each frame and keeps what lies under a raycast-target graphic
// from the world; keys and text come from the event pump. Tests may call handle().
// A control whose handler throws is logged under its object's path.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/input/pointer_router.h"
#include "engine/platform/input_event.h"
#include "engine/render/render_system.h"

namespace eng {
class EventPump;
}

namespace eng::ui {

class Canvas;
class Graphic;
class Selectable;

class UiSystem : public System, public Overlay, public PointerLayer {
public:
    // Listens to the engine's event pump and draws through its render system, when the
    // engine has them (add those first); takes the pointer from the engine's router.
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    void handle(const InputEvent& event);

    bool coversPointer(Vec2 screen) const override { return raycast(screen) != nullptr; }
    void pointerEvent(const InputEvent& event) override { handle(event); }

    // The control pressed last, or null.
    Selectable* selected() const { return selected_.get(); }
    void setSelected(Selectable* control);

    // The topmost raycast-target graphic at a screen point, or null.
    Graphic* raycast(Vec2 screen) const;
    // The control a press at a screen point would reach, or null.
    Selectable* controlAt(Vec2 screen) const;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    void drawOverlay(DrawCommands& draw, TextureCache& textures,
                     platform::ScreenSize screen) override;

private:
    // The graphics of the canvases in draw order, gathered into a buffer kept between
    // frames.
    const std::vector<Graphic*>& graphicsInOrder() const;

    Ref<EventPump> pump_;
    Ref<PointerRouter> router_;
    Ref<RenderSystem> render_;
    std::uint64_t listenToken_ = 0;
    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> canvasOrder_;
    mutable std::vector<Graphic*> graphics_;
    Ref<Selectable> pressed_;
    Ref<Selectable> selected_;
};

}  // namespace eng::ui
