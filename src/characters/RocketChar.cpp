/*
 * Combines sideways steps, written straight to the position, with a jump that goes through the
 * physics body. onEnable() fetches the body and subscribes to the arrows, whose handlers only set
 * flags; fixedUpdate() reads these with the keyboard and moves. Contacts are passed on as events,
 * and nothing here reacts to them.
 */
#include "src/characters/RocketChar.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "src/characters/CharacterStep.h"
#include "src/events/MouseEventSystem.h"

namespace TavroUtils::Characters {

using eng::KeyCode;
using Events::MouseEventSystem;
using Events::MouseEventType;

void RocketChar::describe(eng::Describe<RocketChar>& d) {
    d.field("exceptioNames", &RocketChar::exceptioNames)
        .field("canMove", &RocketChar::canMove)
        .field("minX", &RocketChar::minX)
        .field("maxX", &RocketChar::maxX)
        .field("leftArrow", &RocketChar::leftArrow)
        .field("rightArrow", &RocketChar::rightArrow)
        .field("horizontalSpeed", &RocketChar::horizontalSpeed)
        .field("jumpMaxForce", &RocketChar::jumpMaxForce)
        .method("addJump", &RocketChar::addJump)
        .method("moveLeft", &RocketChar::moveLeft)
        .method("moveRight", &RocketChar::moveRight);
}

void RocketChar::onEnable() {
    // onEnable() runs again each time the component is re-enabled; without this guard every arrow
    // would get a further handler.
    if (listening_) return;
    listening_ = true;
    body = object().getComponent<eng::Rigidbody2D>();
    listen(leftArrow, &RocketChar::goLeft, &RocketChar::goRight);
    listen(rightArrow, &RocketChar::goRight, &RocketChar::goLeft);
}

void RocketChar::listen(const eng::Ref<eng::Object>& arrow, bool RocketChar::*flag,
                        bool RocketChar::*other) {
    if (!arrow) return;
    arrow->setActive(true);
    arrow->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
        *this, [this, flag, other](eng::Object&, MouseEventType type) {
            if (type == MouseEventType::DOWN) {
                this->*flag = true;
                // The arrow pressed last wins: the opposite flag is dropped at once, without
                // waiting for its own UP.
                this->*other = false;
            }
            if (type == MouseEventType::UP) this->*flag = false;
        });
}

void RocketChar::fixedUpdate() {
    const eng::Input& in = eng::Input::of(engine());
    if (in.key(KeyCode::LeftArrow) || in.key(KeyCode::A) || goLeft) moveLeft();
    if (in.key(KeyCode::RightArrow) || in.key(KeyCode::D) || goRight) moveRight();
}

void RocketChar::moveLeft() {
    if (!canMove) return;
    eng::Vec3 at = transform().position();
    at.x = limitedStep(at.x, -horizontalSpeed * stepSeconds(), minX, maxX);
    transform().setPosition(at);
}

void RocketChar::moveRight() {
    if (!canMove) return;
    eng::Vec3 at = transform().position();
    at.x = limitedStep(at.x, horizontalSpeed * stepSeconds(), minX, maxX);
    transform().setPosition(at);
}

void RocketChar::addJump() {
    if (!body) return;
    // After this the vertical speed is never negative, so the force below cannot exceed
    // jumpMaxForce.
    if (body->velocity().y < 0) body->setVelocity({0, 0});
    // Speed divided by the step, times mass, is the force that would give the body its present
    // speed in one step. For a step of 0.02 s, mass 1 and jumpMaxForce 500, rising at 4 leaves 500
    // - 200 = 300, and rising at 10 leaves 0, so no force is added.
    const float force =
        jumpMaxForce - (body->velocity().y / eng::GameTime::FIXED_DELTA) * body->mass();
    if (force > 0) body->addForce({0, force});
}

void RocketChar::onTriggerEnter2D(eng::Collider2D& other) {
    const std::string& name = other.object().name();
    // A case-sensitive match anywhere in the name: "Arrow" also excludes "LeftArrow". With an
    // empty list every trigger is reported.
    for (const std::string& part : exceptioNames)
        if (name.find(part) != std::string::npos) return;
    RocketCharTriggered.raise(*this, other);
}

void RocketChar::onCollisionEnter2D(const eng::Collision2D& collision) {
    // The event hands the collider on by reference, so a collision without one is not reported.
    if (collision.collider) RocketCharHit.raise(*this, *collision.collider, collision);
}

}  // namespace TavroUtils::Characters

ENG_COMPONENT(TavroUtils::Characters::RocketChar);
