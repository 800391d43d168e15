/*
 * Collects the active graphics of all canvases, finds the graphic or control at a screen point,
 * and turns input events into calls on controls. Drawing and hit testing both rebuild one list
 * through graphicsInOrder(): drawOverlay() walks it forwards and raycast() backwards, so what is
 * painted last is hit first. Pointer events arrive from the router and the others from the event
 * pump, and both end in handle(). Between events only the pressed and the selected control are
 * remembered. Canvases are held as raw pointers, so each must be removed before it is destroyed.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/handler_failure.h"
#include "engine/platform/event_pump.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng::ui {
namespace {

// Depth first: an object's own graphics come before its children's, so a child is drawn over its
// parent. An inactive object ends the walk for everything below it.
void collect(const Object& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (Component* c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c); g && g->isActiveAndEnabled()) out.push_back(g);
    for (const Object* child : o.children()) collect(*child, out);
}

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : pump_(engine.system<EventPump>()),
      router_(&PointerRouter::of(engine)),
      render_(engine.system<RenderSystem>()) {
    if (EventPump* p = pump_.get())
        listenToken_ = p->received.add([this](const InputEvent& e) {
            // The router already delivers pointer events through pointerEvent(); passing them on
            // here too would handle each press twice.
            if (!e.isPointer()) handle(e);
        });
    router_->addLayer(*this);
    if (RenderSystem* r = render_.get()) r->addOverlay(*this);
}

UiSystem::~UiSystem() {
    // Either may have gone first: the engine ends its systems in the order they came.
    if (EventPump* p = pump_.get()) p->received.remove(listenToken_);
    if (PointerRouter* r = router_.get()) r->removeLayer(*this);
    if (RenderSystem* r = render_.get()) r->removeOverlay(*this);
}

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

// The returned reference is to a shared buffer that the next call clears and refills, so a caller
// must finish its walk before anything calls this again.
const std::vector<Graphic*>& UiSystem::graphicsInOrder() const {
    // A copy is sorted, so canvases_ keeps the order of adding, which settles ties: sorting orders
    // 2, 0, 2 become 0, 2, 2 with the canvas added first still ahead.
    canvasOrder_ = canvases_;
    // Few canvases: an insertion sort, stable and without allocating.
    for (std::size_t i = 1; i < canvasOrder_.size(); ++i)
        for (std::size_t j = i;
             j > 0 && canvasOrder_[j - 1]->sortingOrder() > canvasOrder_[j]->sortingOrder(); --j)
            std::swap(canvasOrder_[j - 1], canvasOrder_[j]);
    graphics_.clear();
    for (const Canvas* c : canvasOrder_) collect(c->object(), graphics_);
    return graphics_;
}

Graphic* UiSystem::raycast(Vec2 screen) const {
    const std::vector<Graphic*>& all = graphicsInOrder();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget()) continue;
        if (const RectTransform* rt = g->rectTransform(); rt && rt->screenRect().contains(screen))
            return g;
    }
    return nullptr;
}

// Climbs from the hit graphic through its ancestors, so a press on a label inside a control
// reaches that control. Disabled or non-interactable controls are passed over and the climb goes
// on. Graphics below the topmost one are not tried.
Selectable* UiSystem::controlAt(Vec2 screen) const {
    Graphic* hit = raycast(screen);
    if (!hit) return nullptr;
    for (Object* o = &hit->object(); o; o = o->parent())
        for (Selectable* s : o->getComponents<Selectable>())
            if (s->isActiveAndEnabled() && s->interactable()) return s;
    return nullptr;
}

void UiSystem::setSelected(Selectable* control) {
    Selectable* before = selected_.get();
    if (before == control) return;
    // Stored before the callbacks, so a control that asks selected() from within them sees the new
    // selection.
    selected_ = control;
    if (before) before->deselected();
    if (control) control->selected();
}

void UiSystem::handle(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown: {
            if (e.button != 1) return;
            Selectable* s = controlAt(e.position);
            setSelected(s);
            pressed_ = s;
            if (s) guardedCall(*s, "pointer down", [&] { s->pointerDown(e.position); });
            break;
        }
        case InputEventType::PointerMove:
            if (Selectable* s = pressed_.get())
                guardedCall(*s, "drag", [&] { s->drag(e.position); });
            break;
        case InputEventType::PointerUp: {
            if (e.button != 1) return;
            Selectable* s = pressed_.get();
            // Cleared before the handlers run, so later moves drag nothing even if one of them
            // throws.
            pressed_.reset();
            if (!s) return;
            const bool inside = controlAt(e.position) == s;
            guardedCall(*s, "pointer up", [&] { s->pointerUp(e.position, inside); });
            // Checked again because pointerUp() may have disabled the control.
            if (inside && s->isActiveAndEnabled() && s->interactable())
                guardedCall(*s, "click", [&] { s->click(); });
            break;
        }
        case InputEventType::KeyDown:
            if (Selectable* s = selected_.get(); s && s->isActiveAndEnabled())
                guardedCall(*s, "key", [&] { s->keyDown(e.key); });
            break;
        case InputEventType::Text:
            if (Selectable* s = selected_.get(); s && s->isActiveAndEnabled())
                guardedCall(*s, "typed text", [&] { s->typed(e.text); });
            break;
        case InputEventType::KeyUp:
            break;
    }
}

void UiSystem::drawOverlay(DrawCommands& draw, TextureCache& textures,
                           platform::ScreenSize screen) {
    UiPainter painter{&draw, &textures, screen.height};
    for (Graphic* g : graphicsInOrder())
        if (const RectTransform* rt = g->rectTransform()) g->drawGraphic(painter, rt->screenRect());
}

}  // namespace eng::ui
