/*
 * Turns the pointer position and button 0 into collider events, once per input phase. Each run
 * finds the listening collider under the pointer, reports exit and enter if it changed, and then
 * handles press or drag before release.
 */
#include "engine/input/collider_pointer.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pointer_listener.h"
#include "engine/render/camera.h"

namespace eng {

ColliderPointer& ColliderPointer::of(Engine& engine) {
    if (auto* s = engine.system<ColliderPointer>()) return *s;
    // Makes sure the input system is added before this one, so its state is up to date when this
    // phase runs.
    Input::of(engine);
    return engine.addSystem(std::make_unique<ColliderPointer>());
}

Collider2D* ColliderPointer::listeningColliderAt(Engine& engine, Vec2 world) {
    PhysicsWorld::of(engine).overlapPointAll(world, hits_);
    // Walks from the last hit back; a collider without a listener is passed over and does not
    // cover those beneath.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        Collider2D* c = *it;
        if (!c->object().activeInHierarchy()) continue;
        for (Component* comp : c->object().components())
            if (dynamic_cast<PointerListener2D*>(comp)) return c;
    }
    return nullptr;
}

void ColliderPointer::input(Engine& engine) {
    const Input& input = Input::of(engine);
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vec2 world = camera->screenToWorldPoint(input.pointerPosition()).xy();
    auto event = [world](PointerAction action) { return PointerEvent2D{action, world, 0}; };

    Collider2D* under = listeningColliderAt(engine, world);
    if (under != over_.get()) {
        if (Collider2D* left = over_.get()) deliverPointer(*left, event(PointerAction::Exit));
        over_ = under;
        if (under) deliverPointer(*under, event(PointerAction::Enter));
    }
    if (input.buttonDown(0) && under) {
        pressed_ = under;
        // The frame of a press sends no drag, but a release in that same frame still follows
        // below.
        deliverPointer(*under, event(PointerAction::Press));
    } else if (input.button(0) && pressed_) {
        deliverPointer(*pressed_, event(PointerAction::Drag));
    }
    if (input.buttonUp(0) && pressed_) {
        Collider2D* released = pressed_.get();
        // Cleared before delivery, so the press is already over while the listener runs.
        pressed_.reset();
        deliverPointer(*released, event(PointerAction::Release));
    }
}

}  // namespace eng
