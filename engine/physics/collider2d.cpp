/*
 * Keeps a collider's settings and answers queries from the Box2D fixtures held for it. Enabling
 * registers the collider with the physics world and disabling removes it. The setters for offset,
 * friction and bounciness only raise shapeDirty_, while a trigger change on a live collider goes
 * to the world directly. Point and bounds queries sync transforms before they read the fixtures,
 * so that objects moved by code since the last step are seen where they are now.
 */
#include "engine/physics/collider2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/box2d_math.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_world.h"

namespace eng {

using physics_detail::fromB2;
using physics_detail::toB2;

void Collider2D::describe(Describe<Collider2D>& d) {
    d.field("isTrigger", &Collider2D::isTrigger_)
        .field("offset", &Collider2D::offset_)
        .field("friction", &Collider2D::friction_)
        .field("bounciness", &Collider2D::bounciness_);
}

void Collider2D::onEnable() {
    // The pointer stays set after a disable, so on its own it does not mean that the collider is
    // live.
    world_ = &PhysicsWorld::of(engine());
    world_->addCollider(*this);
}

void Collider2D::onDisable() {
    world_->removeCollider(*this);
}

void Collider2D::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // A collider that is not live only stores the flag.
    if (world_ && isActiveAndEnabled()) world_->triggerChanged(*this);
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setFriction(float friction) {
    friction_ = friction;
    shapeChanged();
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    shapeChanged();
}

void Collider2D::shapeChanged() {
    shapeDirty_ = true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return world_ && isActiveAndEnabled() ? world_->carrierOf(*this) : nullptr;
}

bool Collider2D::isTouching(const Collider2D& other) const {
    return world_ && world_->isTouching(*this, other);
}

bool Collider2D::overlapPoint(Vec2 point) const {
    if (!world_ || !isActiveAndEnabled()) return false;
    world_->syncTransforms();
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(toB2(point)); });
}

std::optional<Bounds2D> Collider2D::bounds() const {
    if (!world_ || !isActiveAndEnabled()) return std::nullopt;
    world_->syncTransforms();
    // Stays empty when there are no fixtures, so a collider without a shape gives no bounds
    // instead of a box at the origin.
    std::optional<Bounds2D> out;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            const Bounds2D b{fromB2(box.lowerBound), fromB2(box.upperBound)};
            if (!out) {
                out = b;
            } else {
                // Boxes (0, 0) to (1, 1) and (2, -1) to (3, 0) join into (0, -1) to (3, 1).
                out->min = {std::min(out->min.x, b.min.x), std::min(out->min.y, b.min.y)};
                out->max = {std::max(out->max.x, b.max.x), std::max(out->max.y, b.max.y)};
            }
        }
    }
    return out;
}

Rigidbody2D* Collision2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace eng
