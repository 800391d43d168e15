#pragma once
// What the pointer processor asks of a listening component.

#include "src/events/MouseEventType.h"

namespace TavroUtils::Events {

class IMouseEventSystem {
public:
    virtual ~IMouseEventSystem() = default;
    virtual bool entered() const = 0;
    virtual void setEntered(bool entered) = 0;
    virtual bool canProces() const = 0;
    virtual void dispatchMouse(MouseEventType type) = 0;
};

}  // namespace TavroUtils::Events
