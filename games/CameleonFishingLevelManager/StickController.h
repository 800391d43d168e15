#pragma once
// The fishing stick: knows whether the pointer is over its collider, where every line must
// start.

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/pointer_listener.h"

namespace Games::cap6game3 {

class StickController : public eng::Component, public eng::PointerListener2D {
public:
    bool mouseIsOnSun = false;

    void onPointerEnter(const eng::PointerEvent2D&) override { mouseIsOnSun = true; }
    void onPointerExit(const eng::PointerEvent2D&) override { mouseIsOnSun = false; }

    static void describe(eng::Describe<StickController>&) {}
};

}  // namespace Games::cap6game3
