/*
 * Passes one pointer event to the listeners on a collider's object. deliverPointer first decides
 * whether the collider may still receive it, then walks the object's components, and dispatch
 * picks the handler for the action. Handlers can change the object during the walk, so liveness is
 * checked again for each component.
 */
#include "engine/physics/pointer_listener.h"

#include "engine/core/handler_failure.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

namespace eng {
namespace {

void dispatch(PointerListener2D& listener, const PointerEvent2D& event) {
    switch (event.action) {
        case PointerAction::Press:
            listener.onPointerPress(event);
            break;
        case PointerAction::Drag:
            listener.onPointerDrag(event);
            break;
        case PointerAction::Release:
            listener.onPointerRelease(event);
            break;
        case PointerAction::Enter:
            listener.onPointerEnter(event);
            break;
        case PointerAction::Exit:
            listener.onPointerExit(event);
            break;
    }
}

}  // namespace

int deliverPointer(Collider2D& collider, const PointerEvent2D& event) {
    const bool closing =
        event.action == PointerAction::Release || event.action == PointerAction::Exit;
    if (collider.isDestroying() || collider.object().isDestroying()) return 0;
    if (!closing && !collider.isActiveAndEnabled()) return 0;
    // The loop tests this before each component, so delivery stops once a handler has made the
    // collider go away.
    const Ref<Collider2D> guard(collider);
    Object& object = collider.object();
    const std::size_t count = object.components().size();
    int delivered = 0;
    for (std::size_t i = 0; i < count && guard; ++i) {
        // Fetched anew each time, since a handler that adds components may reallocate the list.
        Component* c = object.components()[i];
        auto* listener = c->isDestroying() ? nullptr : dynamic_cast<PointerListener2D*>(c);
        if (!listener) continue;
        guardedCall(*c, "pointer event", [&] { dispatch(*listener, event); });
        ++delivered;
    }
    return delivered;
}

}  // namespace eng
