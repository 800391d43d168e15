/*
 * Carries placements between game objects and Box2D bodies in both directions. Bodies and
 * colliders remember the transform version last exchanged, which lets a sync skip whatever nobody
 * touched and keeps the world from mistaking its own write-back for a change made by code. Adding
 * a collider or joint merely lists it; a later sync creates the Box2D side. Whatever hangs on a
 * b2Body must let go of it before that body is destroyed.
 */
#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/project_settings.h"
#include "engine/physics/box2d_math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/plane_angle.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"

namespace eng {
namespace {

using physics_detail::fromB2;
using physics_detail::planeAngle;
using physics_detail::toB2;

b2Vec2 gravityOf(const Engine& engine) {
    std::string error;
    const auto settings = loadProjectSettings(engine.contentRoot(), error);
    const Vec2 g = settings ? settings->gravity : ProjectSettings{}.gravity;
    return toB2(g);
}

// Bodies above this object's: a parent body is written back before its children's.
int bodyDepth(const Object& object) {
    // Counting starts at the parent, so an object's own body is left out: a body under one
    // carrying parent has depth 1, however many plain objects lie between.
    int depth = 0;
    for (const Object* o = object.parent(); o; o = o->parent())
        if (o->getComponent<Rigidbody2D>()) ++depth;
    return depth;
}

}  // namespace

// Fills the gap with the last item, in constant time: removing A from [A, B, C] leaves [C, B] with
// C's slot_ at 0. The item must be in the list, and the list's order is not kept.
template <class T>
void PhysicsWorld::removeFromSlots(KeptVector<T*>& list, T& item) {
    T* last = list.back();
    list[item.slot_] = last;
    last->slot_ = item.slot_;
    list.pop_back();
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (PhysicsWorld* w = engine.system<PhysicsWorld>()) return *w;
    return engine.addSystem(std::make_unique<PhysicsWorld>(engine));
}

PhysicsWorld& physics() {
    return PhysicsWorld::of(Engine::current());
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(gravityOf(engine)), overlaps_(world_, contacts_) {
    world_.SetContactListener(&contacts_);
    // Room for a crowded point from the start: the first taps then allocate nothing.
    pointHits_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
    return fromB2(world_.GetGravity());
}
void PhysicsWorld::setGravity(Vec2 gravity) {
    world_.SetGravity(toB2(gravity));
}

// -- The step ---------------------------------------------------------------------------

void PhysicsWorld::fixedStep(Engine&) {
    syncTransforms();
    world_.Step(GameTime::FIXED_DELTA, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    writeBack();
    overlaps_.run(colliders_);
    contacts_.deliver();
}

// Bodies go first because syncJoint turns world anchors into body coordinates; colliders go before
// joints because the spring stiffness is computed from masses that applyMass may change when
// fixtures are built.
void PhysicsWorld::syncTransforms() {
    for (Rigidbody2D* body : bodies_) syncBody(*body);
    for (std::size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
    for (SpringJoint2D* joint : joints_) syncJoint(*joint);
}

void PhysicsWorld::writeBack() {
    // A parent written after its child would drag the child off the position just given to it,
    // hence the sort by depth.
    if (depthsChanged_) {
        // Ties keep their order by their slots (stable_sort would take a buffer each time).
        std::sort(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) {
            return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->slot_ < b->slot_;
        });
        for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = i;
        depthsChanged_ = false;
    }
    for (Rigidbody2D* rb : bodies_) {
        const b2Body& body = *rb->body_;
        const b2Vec2 p = body.GetPosition();
        const float angle = body.GetAngle();
        if (p == rb->syncedPosition_ && angle == rb->syncedAngle_) continue;
        Transform& t = rb->transform();
        t.setPosition({p.x, p.y, t.position().z});
        if (angle != rb->syncedAngle_)
            t.setRotation(physics_detail::withPlaneAngle(t.rotation(), angle));
        rb->syncedPosition_ = p;
        rb->syncedAngle_ = angle;
        // Refreshed now, so that a later move of a parent bumps their versions again.
        t.position();
        // Recording the version keeps syncBody from taking this write for a move by code. The
        // carried colliders get the same treatment below, or syncCollider would recheck their
        // carrier and mapping after every step that moved the body.
        rb->syncedVersion_ = t.version();
        for (Collider2D* c : rb->colliders_) {
            c->transform().position();
            c->syncedVersion_ = c->transform().version();
        }
    }
}

// -- Bodies -----------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = toB2(rb.bodyType_);
    def.position = toB2(t.position().xy());
    def.angle = planeAngle(t.rotation());
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation_;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = world_.CreateBody(&def);
    rb.syncedPosition_ = def.position;
    rb.syncedAngle_ = def.angle;
    rb.syncedVersion_ = t.version();
    rb.depth_ = bodyDepth(rb.object());
    rb.slot_ = bodies_.size();
    bodies_.push_back(&rb);
    depthsChanged_ = true;
    rb.applyMass();
    // Colliders below it that another body or a static helper carries move to it.
    rb.object().forEachInChildren<Collider2D>([](Collider2D& c) {
        // The flag takes syncCollider past its early return to the carrierOf check, which can now
        // find this body. Colliders not yet attached look for their carrier anyway.
        if (c.attached_) c.shapeDirty_ = true;
    });
}

// Order matters: Box2D destroys a body's joints and fixtures along with it, so the joints and
// colliders that point at them let go first. Dropped joints stay in joints_ and are tried again at
// each sync.
void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    for (SpringJoint2D* joint : joints_)
        if (joint->bodyA_ == rb.body_ || joint->bodyB_ == rb.body_) dropJoint(*joint);
    // They find another carrier at the next sync.
    while (!rb.colliders_.empty()) detach(*rb.colliders_.back());
    world_.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    removeFromSlots(bodies_, rb);
    // Filling the gap with the last body may have put a child before its parent.
    depthsChanged_ = true;
}

void PhysicsWorld::bodyChanged(Rigidbody2D& rb) {
    // Box2D would pair a body that became dynamic only at the end of the next step, a step
    // after the overlap pass lets go of it; placing the body again makes Box2D look for its
    // contacts at the start of the step, so the pair stays touching throughout.
    rb.body_->SetTransform(rb.body_->GetPosition(), rb.body_->GetAngle());
    for (Collider2D* c : rb.colliders_) c->overlapDirty_ = true;
}

void PhysicsWorld::syncBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    const unsigned version = t.version();
    if (version == rb.syncedVersion_) return;
    const b2Vec2 p = toB2(t.position().xy());
    // The body's angle runs on past a turn; only a real change of direction moves it.
    const float turn = std::remainder(planeAngle(t.rotation()) - rb.syncedAngle_, 2 * PI);
    if (p != rb.syncedPosition_ || std::abs(turn) > 1e-6f) {
        // Adding the turn keeps whole revolutions. With the body at 7.0 and the object turned to
        // 1.0, the difference of -6.0 wraps to about 0.283 and the new angle is about 7.283, a
        // small step rather than a spin back.
        const float angle = rb.syncedAngle_ + turn;
        rb.body_->SetTransform(p, angle);
        // SetTransform does not wake a sleeping body, which would otherwise hang where code put
        // it.
        if (rb.body_->GetType() == b2_dynamicBody) rb.body_->SetAwake(true);
        rb.syncedPosition_ = p;
        rb.syncedAngle_ = angle;
    }
    rb.syncedVersion_ = version;
    const int depth = bodyDepth(rb.object());
    if (depth != rb.depth_) {
        rb.depth_ = depth;
        depthsChanged_ = true;
    }
}

// -- Colliders --------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider2D& c) {
    if (c.id_ == 0) c.id_ = nextColliderId_++;
    c.attached_ = false;
    c.shapeDirty_ = true;
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
}

void PhysicsWorld::removeCollider(Collider2D& c) {
    if (c.attached_) detach(c);
    removeFromSlots(colliders_, c);
}

// Sensor state can be switched on live fixtures, so nothing is rebuilt; overlapDirty_ is set
// because pairable depends on isTrigger_.
void PhysicsWorld::triggerChanged(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) f->SetSensor(c.isTrigger_);
    c.overlapDirty_ = true;
    contacts_.recheck(c);
}

// Finds the nearest body, the object's own first. Components are walked one by one so that a
// Rigidbody2D whose body_ is null is passed over and the search continues upward.
Rigidbody2D* PhysicsWorld::carrierOf(const Collider2D& c) const {
    for (const Object* o = &c.object(); o; o = o->parent())
        for (Component* component : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component); rb && rb->body_) return rb;
    return nullptr;
}

// Expresses the collider's axes in the frame of its carrier, undoing position and rotation but not
// scale, which a Box2D body lacks and the shape must absorb. For a carrier at (2, 0) turned by 90
// degrees and a collider at (2, 3), the offset (0, 3) becomes the origin (3, 0). Without a
// Rigidbody2D the frame is the collider's own, so the origin is zero and moving the object leaves
// it there.
Affine2D PhysicsWorld::mapToBody(const Collider2D& c) const {
    const Transform& own = c.transform();
    const Transform& frame = c.rigidbody_ ? c.rigidbody_->transform() : own;
    const Vec2 framePosition = frame.position().xy();
    const float angle = planeAngle(frame.rotation());
    const float cs = std::cos(angle), sn = std::sin(angle);
    auto intoFrame = [&](Vec2 v) { return Vec2{cs * v.x + sn * v.y, -sn * v.x + cs * v.y}; };
    const Vec2 o = own.position().xy();
    Affine2D map;
    map.origin = intoFrame(o - framePosition);
    map.ex = intoFrame(own.transformPoint({1, 0, 0}).xy() - o);
    map.ey = intoFrame(own.transformPoint({0, 1, 0}).xy() - o);
    return map;
}

// Colliders of one object share its helper body, counted in users: two colliders make 2, and the
// body goes when the second is released. Each call needs one matching releaseAnchor.
b2Body& PhysicsWorld::anchorFor(Object& object) {
    Anchor& anchor = anchors_[&object];
    if (!anchor.body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(object.transform().position().xy());
        def.angle = planeAngle(object.transform().rotation());
        anchor.body = world_.CreateBody(&def);
    }
    ++anchor.users;
    return *anchor.body;
}

void PhysicsWorld::releaseAnchor(Object& object) {
    auto it = anchors_.find(&object);
    if (--it->second.users > 0) return;
    world_.DestroyBody(it->second.body);
    anchors_.erase(it);
}

void PhysicsWorld::attach(Collider2D& c) {
    c.rigidbody_ = carrierOf(c);
    c.body_ = c.rigidbody_ ? c.rigidbody_->body_ : &anchorFor(c.object());
    if (c.rigidbody_) c.rigidbody_->colliders_.push_back(&c);
    c.attached_ = true;
    buildFixtures(c);
}

// Fixtures go first, while body_ still points at their body; releasing the anchor may destroy it.
// applyMass then runs on a body without the lost fixtures.
void PhysicsWorld::detach(Collider2D& c) {
    destroyFixtures(c);
    if (c.rigidbody_) {
        std::erase(c.rigidbody_->colliders_, &c);
        c.rigidbody_->applyMass();
    } else {
        releaseAnchor(c.object());
    }
    c.attached_ = false;
    c.body_ = nullptr;
    c.rigidbody_ = nullptr;
}

void PhysicsWorld::buildFixtures(Collider2D& c) {
    c.toBody_ = mapToBody(c);
    b2FixtureDef def;
    def.density = 1;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    ShapeBuilder builder(*c.body_, def, c.toBody_, scratch_, c.fixtures_);
    c.buildShape(builder);
    c.shapeDirty_ = false;
    c.overlapDirty_ = true;
    c.syncedVersion_ = c.transform().version();
    if (c.rigidbody_) c.rigidbody_->applyMass();
}

void PhysicsWorld::destroyFixtures(Collider2D& c) {
    // Box2D ends the fixtures' touching contacts here, through the contact tracker.
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
    // The overlap pass's pairs are not Box2D contacts, so destroying fixtures does not end them.
    overlaps_.forget(c);
}

void PhysicsWorld::syncCollider(Collider2D& c) {
    if (!c.attached_) {
        attach(c);
        return;
    }
    const Transform& t = c.transform();
    const unsigned version = t.version();
    if (version == c.syncedVersion_ && !c.shapeDirty_) return;
    if (carrierOf(c) != c.rigidbody_) {
        detach(c);
        attach(c);
        return;
    }
    // A Rigidbody2D's body was already moved by syncBody; a helper body is moved here instead.
    if (!c.rigidbody_) {
        const b2Vec2 p = toB2(t.position().xy());
        const float angle = planeAngle(t.rotation());
        if (p != c.body_->GetPosition() || angle != c.body_->GetAngle())
            c.body_->SetTransform(p, angle);
    }
    // A collider that moved along with its carrier has the same map up to rounding, so
    // nearlyEquals spares the rebuild. A new offset, turn or scale relative to the body does need
    // new fixtures.
    if (c.shapeDirty_ || !mapToBody(c).nearlyEquals(c.toBody_)) {
        destroyFixtures(c);
        buildFixtures(c);
    } else {
        c.syncedVersion_ = version;
    }
}

// -- Joints -----------------------------------------------------------------------------

void PhysicsWorld::addJoint(SpringJoint2D& joint) {
    joint.slot_ = joints_.size();
    joints_.push_back(&joint);
}

void PhysicsWorld::removeJoint(SpringJoint2D& joint) {
    dropJoint(joint);
    removeFromSlots(joints_, joint);
}

void PhysicsWorld::dropJoint(SpringJoint2D& joint) {
    // The joint goes before its anchor body: destroying the body first would free the joint too
    // and leave joint_ dangling. Null pointers are skipped, so an unbuilt joint can be dropped.
    if (joint.joint_) world_.DestroyJoint(joint.joint_);
    if (joint.worldAnchor_) world_.DestroyBody(joint.worldAnchor_);
    joint.joint_ = nullptr;
    joint.worldAnchor_ = nullptr;
    joint.bodyA_ = joint.bodyB_ = nullptr;
}

void PhysicsWorld::syncJoint(SpringJoint2D& joint) {
    // Between two bodies that cannot move a spring has nothing to do, and Box2D's solver
    // would divide by their zero mass: such a joint waits until one of them is dynamic.
    if (joint.joint_ && joint.bodyA_->GetType() != b2_dynamicBody &&
        joint.bodyB_->GetType() != b2_dynamicBody)
        dropJoint(joint);
    if (!joint.joint_) {
        Rigidbody2D* own = joint.object().getComponent<Rigidbody2D>();
        Rigidbody2D* other = joint.connectedBody_.get();
        if (!own || !own->body_ || (other && !other->body_)) return;
        if (own->body_->GetType() != b2_dynamicBody &&
            (!other || other->body_->GetType() != b2_dynamicBody))
            return;
        const b2Vec2 anchorA = toB2(own->transform().transformPoint(joint.anchor_).xy());
        b2Vec2 anchorB = toB2(joint.connectedAnchor_);
        if (other) {
            anchorB = toB2(other->transform().transformPoint(joint.connectedAnchor_).xy());
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = anchorB;
            joint.worldAnchor_ = world_.CreateBody(&def);
        }
        if (joint.autoConfigureDistance_) joint.distance_ = (anchorB - anchorA).Length();
        b2DistanceJointDef def;
        def.bodyA = own->body_;
        def.bodyB = other ? other->body_ : joint.worldAnchor_;
        def.localAnchorA = def.bodyA->GetLocalPoint(anchorA);
        def.localAnchorB = def.bodyB->GetLocalPoint(anchorB);
        def.collideConnected = joint.enableCollision_;
        joint.joint_ = static_cast<b2DistanceJoint*>(world_.CreateJoint(&def));
        joint.bodyA_ = def.bodyA;
        joint.bodyB_ = def.bodyB;
        joint.bodyA_->SetAwake(true);
    }
    // Tuned every step: the stiffness follows the bodies' masses, which may change.
    b2DistanceJoint& j = *joint.joint_;
    const float length = std::max(joint.distance_, b2_linearSlop);
    j.SetLength(length);
    // A spring: the limits are opened so that stiffness alone pulls towards length. A body of mass
    // 1 tied to a fixed point, at frequency 2 and damping ratio 0.5, gets a stiffness of about 158
    // and a damping of about 12.6.
    if (joint.frequency_ > 0) {
        j.SetMinLength(0);
        j.SetMaxLength(FLT_MAX);
        float stiffness = 0, damping = 0;
        b2LinearStiffness(stiffness, damping, joint.frequency_, joint.dampingRatio_, joint.bodyA_,
                          joint.bodyB_);
        j.SetStiffness(stiffness);
        j.SetDamping(damping);
    } else {
        // Equal limits make a rigid rod, which needs no stiffness.
        j.SetMinLength(length);
        j.SetMaxLength(length);
        j.SetStiffness(0);
        j.SetDamping(0);
    }
}

}  // namespace eng
