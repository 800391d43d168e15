#pragma once
// What the pointer processor asks of a listening component. It is a pointer listener of
// the engine too, so the engine's pointer router counts its object among the listening
// ones; the engine's own callbacks are left empty and the processor tells it what
// happened in the book's terms.

#include "engine/physics/pointer_listener.h"
#include "src/events/MouseEventType.h"

namespace TavroUtils::Events {

class IMouseEventSystem : public eng::PointerListener2D {
public:
    virtual bool entered() const = 0;
    virtual void setEntered(bool entered) = 0;
    virtual bool canProces() const = 0;
    virtual void dispatchMouse(MouseEventType type) = 0;
};

}  // namespace TavroUtils::Events
