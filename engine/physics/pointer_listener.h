#pragma once
// Pointer callbacks on colliders: what a component implements to hear a pointer pressing,
// dragging, releasing, entering or leaving a collider of its object. The input driver
// decides which collider the pointer is on and calls deliverPointer; a press is followed by
// a drag every frame the pointer stays down and by a release to the same collider.

#include "engine/core/math.h"

namespace eng {

class Collider2D;

enum class PointerAction { Press, Drag, Release, Enter, Exit };

struct PointerEvent2D {
    PointerAction action = PointerAction::Press;
    Vec2 worldPosition;
    int pointerId = 0;  // 0 for the mouse and the first touch
};

class PointerListener2D {
public:
    virtual ~PointerListener2D() = default;
    virtual void onPointerPress(const PointerEvent2D& /*event*/) {}
    virtual void onPointerDrag(const PointerEvent2D& /*event*/) {}
    virtual void onPointerRelease(const PointerEvent2D& /*event*/) {}
    virtual void onPointerEnter(const PointerEvent2D& /*event*/) {}
    virtual void onPointerExit(const PointerEvent2D& /*event*/) {}
};

// Hands `event` to every component of the collider's object that implements
// PointerListener2D, in component order (components added meanwhile wait for the next
// event). Press, drag and enter go only to a live collider; release and exit close what
// they opened and go to a collider disabled meanwhile too. Nothing goes to an object being
// destroyed. Returns how many components received it.
int deliverPointer(Collider2D& collider, const PointerEvent2D& event);

}  // namespace eng
