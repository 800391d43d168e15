#pragma once
// What a component implements to hear about the contacts of its object's colliders.
//
// Contacts are collected during the fixed step and delivered after it, to every component
// of both objects that implements ContactListener2D (enabled or not, in component order),
// first to the object of one collider, then to the other's. A contact is either a trigger
// contact (at least one collider is a trigger) or a collision, never both; every enter is
// followed by the matching exit once the colliders stop touching, a collider is disabled or
// its body stops being simulated. Nothing is delivered for a contact whose object has been
// destroyed.

#include <array>

#include "engine/core/math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    // Points from the other collider towards the receiving one.
    Vec2 normal;
};

// A collision as the receiving object sees it. The pointers are valid during the call.
struct Collision2D {
    Collider2D* collider = nullptr;     // the other object's collider
    Collider2D* ownCollider = nullptr;  // the receiving object's collider
    // The other body's velocity minus the receiving one's, when the contact began or ended.
    Vec2 relativeVelocity;
    // Where the colliders touched when the contact began; none on exit.
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;

    // The other collider's body, or null for a collider without one.
    Rigidbody2D* rigidbody() const;
};

class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace eng
