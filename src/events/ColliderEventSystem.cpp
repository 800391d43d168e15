/*
 * Forwards each engine contact callback straight to its matching event, with this component as
 * sender. Trigger callbacks receive the other collider directly; solid contacts take it from the
 * collision, whose pointer must be non-null.
 */
#include "src/events/ColliderEventSystem.h"

namespace TavroUtils::Events {

void ColliderEventSystem::onTriggerEnter2D(eng::Collider2D& other) {
    TriggerEntered.raise(*this, other);
}

void ColliderEventSystem::onTriggerExit2D(eng::Collider2D& other) {
    TriggerExited.raise(*this, other);
}

void ColliderEventSystem::onCollisionEnter2D(const eng::Collision2D& collision) {
    ColliderEntered.raise(*this, *collision.collider);
}

void ColliderEventSystem::onCollisionExit2D(const eng::Collision2D& collision) {
    ColliderExited.raise(*this, *collision.collider);
}

}  // namespace TavroUtils::Events

ENG_COMPONENT(TavroUtils::Events::ColliderEventSystem);
