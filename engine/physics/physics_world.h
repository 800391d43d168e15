#pragma once
// The 2D physics world: a Box2D world stepped once per fixed step (0.02 s of game time),
// as the engine's physics system. Each fixed step, after the components' fixedUpdate:
//
//   1. sync: placements changed by code since the last step move their bodies and, when
//      a collider's placement relative to its body changed (scale included), rebuild its
//      shape; colliders and joints waiting for a body are attached
//   2. Box2D's step
//   3. the bodies that moved write their position and turn back into their objects
//   4. the overlap pass finds trigger overlaps Box2D does not pair (overlap_pass.h)
//   5. contacts whose state changed are delivered (contact_listener.h)
//
// Nothing outside the world runs during 1 to 4, so the world is never locked when game
// code runs: handlers in 5 may switch body types, disable colliders, move or re-parent
// objects, and the world takes the change in at the next sync. Destroying an object
// takes effect at the end of the frame.
//
// A collider without a body on its object or above it is carried by a static helper body
// of its object, so moving it by code moves that body instead of rebuilding the shape.
//
// Queries sync first, so they see placements changed by code this frame. The world is
// added to the engine on first use; its gravity comes from "physics.gravity" in
// content/project.json, (0, -9.81) by default.

#include <box2d/b2_world.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/kept_blocks.h"
#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/overlap_pass.h"

namespace eng {

class Collider2D;
class Engine;
class Object;
class Rigidbody2D;
class SpringJoint2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

class PhysicsWorld final : public System {
public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;
    // The length of a ray cast without a limit: far beyond any scene.
    static constexpr float LONGEST_RAY = 1.0e5f;

    // The engine's physics world, added on first use.
    static PhysicsWorld& of(Engine& engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    void fixedStep(Engine& engine) override;
    // Brings bodies, shapes and joints up to date with the placements changed by code.
    void syncTransforms();

    // Every collider the ray meets, triggers included, nearest first; colliders that hold
    // the origin come first with distance 0. A ray without length (a zero direction or
    // distance) finds the colliders under the origin.
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity());
    void raycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& hits);
    // Every collider under a point, triggers included, in the order they were enabled.
    // Edge colliders have no inside and are never under a point.
    std::vector<Collider2D*> overlapPointAll(Vec2 point);
    void overlapPointAll(Vec2 point, std::vector<Collider2D*>& colliders);
    bool isTouching(const Collider2D& a, const Collider2D& b) const;

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class SpringJoint2D;

    struct Anchor {
        b2Body* body = nullptr;
        int users = 0;
    };

    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void triggerChanged(Collider2D& collider);
    // A body's type or simulation changed: its colliders are paired afresh.
    void bodyChanged(Rigidbody2D& body);
    void addJoint(SpringJoint2D& joint);
    void removeJoint(SpringJoint2D& joint);
    void dropJoint(SpringJoint2D& joint);

    void syncBody(Rigidbody2D& body);
    void syncCollider(Collider2D& collider);
    void syncJoint(SpringJoint2D& joint);
    void attach(Collider2D& collider);
    void detach(Collider2D& collider);
    void buildFixtures(Collider2D& collider);
    void destroyFixtures(Collider2D& collider);
    // The body that should carry a collider now (null: its object's static helper).
    Rigidbody2D* carrierOf(const Collider2D& collider) const;
    Affine2D mapToBody(const Collider2D& collider) const;
    b2Body& anchorFor(Object& object);
    void releaseAnchor(Object& object);
    void writeBack();
    // Removes an item from a list that keeps each item's index in its slot_.
    template <class T>
    static void removeFromSlots(KeptVector<T*>& list, T& item);

    Engine& engine_;
    b2World world_;
    ContactTracker contacts_;
    OverlapPass overlaps_;
    KeptVector<Rigidbody2D*> bodies_;  // parents before children once depthsChanged_ is handled
    KeptVector<Collider2D*> colliders_;
    KeptVector<SpringJoint2D*> joints_;
    // Anchors come and go with colliders switched off and on (a game's pad between turns):
    // their entries are kept for reuse.
    std::unordered_map<const Object*, Anchor, std::hash<const Object*>,
                       std::equal_to<const Object*>,
                       KeptAllocator<std::pair<const Object* const, Anchor>>>
        anchors_;
    ShapeScratch scratch_;
    std::vector<Collider2D*> pointHits_;
    std::uint32_t nextColliderId_ = 1;
    bool depthsChanged_ = false;
};

// The current engine's physics world.
PhysicsWorld& physics();

}  // namespace eng
