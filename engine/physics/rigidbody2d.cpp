/*
 * Holds a body's settings and forwards them to a Box2D body that exists only while the component
 * is enabled. Setters for settings store the value first, so a change made without a body is
 * applied when PhysicsWorld::addBody creates one. Velocities, poses and forces are not stored
 * here: without a body they read as zero and setting them does nothing. Whatever makes Box2D
 * recompute mass must be followed by applyMass.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/box2d_math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/plane_angle.h"

namespace eng {
namespace {

using physics_detail::fromB2;
using physics_detail::toB2;

// Box2D divides by the mass; a body without one would not move at all.
constexpr float MIN_MASS = 1e-4f;

}  // namespace

void Rigidbody2D::describe(Describe<Rigidbody2D>& d) {
    d.field("bodyType", &Rigidbody2D::bodyType_)
        .field("mass", &Rigidbody2D::mass_)
        .field("gravityScale", &Rigidbody2D::gravityScale_)
        .field("linearDrag", &Rigidbody2D::linearDrag_)
        .field("angularDrag", &Rigidbody2D::angularDrag_)
        .field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .field("simulated", &Rigidbody2D::simulated_);
}

void Rigidbody2D::onEnable() {
    world_ = &PhysicsWorld::of(engine());
    world_->addBody(*this);
}

void Rigidbody2D::onDisable() {
    world_->removeBody(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(toB2(type));
    // SetType recomputes the mass from the fixtures, so the configured mass has to be put back
    // before the colliders are paired again.
    applyMass();
    world_->bodyChanged(*this);
}

void Rigidbody2D::setMass(float mass) {
    mass_ = std::max(mass, MIN_MASS);
    applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    // A body left floating has fallen asleep; it must notice the gravity it now has.
    body_->SetAwake(true);
}

void Rigidbody2D::setLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // SetFixedRotation also resets the mass data.
    applyMass();
}

void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    if (!body_) return;
    body_->SetEnabled(simulated);
    world_->bodyChanged(*this);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (body_) body_->SetLinearVelocity(toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * RAD_TO_DEG : 0.0f;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * DEG_TO_RAD);
}

Vec2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : Vec2{};
}

void Rigidbody2D::setPosition(Vec2 position) {
    if (!body_) return;
    const Vec3 now = transform().position();
    transform().setPosition({position.x, position.y, now.z});
    // Syncing at once lets position() return the new place before the next step.
    world_->syncBody(*this);
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * RAD_TO_DEG : 0.0f;
}

// The transform cannot hold whole turns, so syncBody picks the matching angle nearest to the
// body's last one: setting 370 from 0 makes rotation() about 10, while from 360 it gives about
// 370.
void Rigidbody2D::setRotation(float degrees) {
    if (!body_) return;
    transform().setRotation(
        physics_detail::withPlaneAngle(transform().rotation(), degrees * DEG_TO_RAD));
    world_->syncBody(*this);
}

// A force acts over the next step, whereas an impulse changes the velocity at once: an impulse of
// 6 on a mass of 2 adds 3. Both wake the body.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyForceToCenter(toB2(force), true);
    } else {
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
    }
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyForce(toB2(force), toB2(worldPoint), true);
    } else {
        body_->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
    }
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyTorque(torque, true);
    } else {
        body_->ApplyAngularImpulse(torque, true);
    }
}

bool Rigidbody2D::isAsleep() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::isTouching(const Collider2D& other) const {
    return std::any_of(colliders_.begin(), colliders_.end(),
                       [&](const Collider2D* c) { return c->isTouching(other); });
}

// Replaces the mass Box2D derives from area with the configured one, keeping the centre the
// fixtures give. Static and kinematic bodies have no mass to set.
void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    const float mass = std::max(mass_, MIN_MASS);
    if (data.mass > 0) {
        // Inertia grows in step with mass: a 2 by 1 box has mass 2 at density 1, so a configured
        // mass of 6 triples it.
        data.I *= mass / data.mass;
    } else {
        // Without colliders that have area there is no inertia to scale; the body moves as a point
        // at its origin and torque does not turn it.
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = mass;
    body_->SetMassData(&data);
}

}  // namespace eng

ENG_COMPONENT(eng::Rigidbody2D);
