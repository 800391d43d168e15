/*
 * Drives a physics body from taps, with the work split over two callbacks. update() sets the body
 * type from the dead flag, then turns pointer presses and ended touches into upward force, after
 * flapsAt() has checked what lies under the point. lateUpdate() then fixes the forward speed and
 * limits the tilt.
 */
#include "src/characters/FlappyChar.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace TavroUtils::Characters {

void FlappyChar::describe(eng::Describe<FlappyChar>& d) {
    d.field("hitExceptionScriptNames", &FlappyChar::hitExceptionScriptNames)
        .field("forceToAdd", &FlappyChar::forceToAdd)
        .field("speed", &FlappyChar::speed)
        .field("dead", &FlappyChar::dead)
        .method("Init", &FlappyChar::Init);
}

void FlappyChar::onEnable() {
    if (!body) body = object().getComponent<eng::Rigidbody2D>();
}

bool FlappyChar::flapsAt(eng::Vec2 screenPoint) {
    const eng::Camera* camera = eng::Camera::main();
    // Without a main camera the point cannot be mapped into the world, so the tap counts.
    if (!camera) return true;
    const eng::Vec2 world = camera->screenToWorldPoint(eng::Vec3(screenPoint)).xy();
    eng::PhysicsWorld::of(engine()).overlapPointAll(world, under_);
    for (const eng::Collider2D* hit : under_)
        for (const eng::Component* c : hit->object().components())
            if (std::find(hitExceptionScriptNames.begin(), hitExceptionScriptNames.end(),
                          c->typeName()) != hitExceptionScriptNames.end())
                return false;
    return true;
}

void FlappyChar::flap() {
    if (body) body->addForce({0, forceToAdd});
}

void FlappyChar::update() {
    // Set on every update, so a change of dead from outside takes effect by itself; a kinematic
    // body is not pulled down by gravity.
    if (body)
        body->setBodyType(dead ? eng::RigidbodyType2D::Kinematic : eng::RigidbodyType2D::Dynamic);
    const eng::Input& in = eng::Input::of(engine());
    if (in.buttonDown(0)) {
        if (!flapsAt(in.pointerPosition())) return;
        flap();
    }
    for (int i = 0; i < in.touchCount(); ++i) {
        const eng::Touch& t = in.touch(i);
        if (t.phase != eng::TouchPhase::Ended) continue;
        if (flapsAt(t.position)) {
            flap();
            flap();
        }
        // Only the first ended touch in the list is handled per update, even when it was refused.
        break;
    }
}

void FlappyChar::lateUpdate() {
    if (dead || !body) return;
    // Only x is overwritten; y keeps what gravity and the flaps have built up.
    body->setVelocity({speed, body->velocity().y});
    body->setRotation(std::clamp(body->rotation(), -MAX_TILT, MAX_TILT));
}

}  // namespace TavroUtils::Characters

ENG_COMPONENT(TavroUtils::Characters::FlappyChar);
