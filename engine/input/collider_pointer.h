#pragma once
// Tells colliders about the primary pointer, for components that implement
// PointerListener2D: enter and exit as the pointer comes over a listening collider and
// leaves it, press on the collider under the pointer, drag every frame the pointer stays
// down, and release to the collider that was pressed, wherever the pointer is then. The
// collider under the pointer is the listening one enabled last (drawn last, as scenes are
// built). It runs at the input phase, after the input state.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace eng {

class Collider2D;

class ColliderPointer : public System {
public:
    static ColliderPointer& of(Engine& engine);
    void input(Engine& engine) override;

private:
    Collider2D* listeningColliderAt(Engine& engine, Vec2 world);

    Ref<Collider2D> over_;
    Ref<Collider2D> pressed_;
    std::vector<Collider2D*> hits_;
};

}  // namespace eng
