#pragma once
// The base of the 2D colliders. A collider is carried by the body of the nearest object,
// its own or an ancestor, with a live Rigidbody2D; without one it is static and stays where
// its object is put. Its shape follows its object's placement relative to that body,
// scale and mirroring included, whenever the object is moved by code; the world checks
// the placement's version before every step and every query.
//
// Box2D's fixtures are made when the collider is enabled on an active object and removed
// when it is disabled, so a disabled collider touches nothing and no query finds it.

#include <box2d/b2_math.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/affine2d.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

// An axis-aligned box in the world.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

class Collider2D : public Component {
public:
    // Room for its shape's pieces, so that building them when it first wakes allocates
    // nothing.
    Collider2D() { fixtures_.reserve(4); }
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Moves the shape within its object's space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // The body that carries it, or null when it is static without one.
    Rigidbody2D* attachedRigidbody() const;
    // Whether it touches (or, for triggers, overlaps) `other` now.
    bool isTouching(const Collider2D& other) const;
    bool overlapPoint(Vec2 point) const;
    // Its world bounds; none while it has no shape (disabled, inactive or of zero size).
    std::optional<Bounds2D> bounds() const;

    static void describe(Describe<Collider2D>& d);

protected:
    void onEnable() override;
    void onDisable() override;

    // Gives the shape in the object's own space (offset applied); the builder maps it into
    // the body.
    virtual void buildShape(ShapeBuilder& shape) const = 0;
    // Subclasses call this when a setting of their shape changes.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class OverlapPass;
    friend class ContactTracker;

    bool isTrigger_ = false;
    Vec2 offset_{0, 0};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    // Kept by the world while the collider is live.
    PhysicsWorld* world_ = nullptr;
    std::uint32_t id_ = 0;  // never reused: contact pairs are keyed by it
    std::size_t slot_ = 0;  // its place in the world's list
    bool attached_ = false;
    bool shapeDirty_ = true;
    b2Body* body_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    KeptVector<b2Fixture*> fixtures_;
    Affine2D toBody_;
    unsigned syncedVersion_ = 0;
    // What the overlap pass saw last: a collider whose body moved is tested again.
    bool overlapDirty_ = true;
    bool overlapMoved_ = false;  // during a pass: tested again this step
    b2Transform overlapPlacement_{};
};

}  // namespace eng
