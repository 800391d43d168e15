/*
 * Holds a spring's settings and decides which changes cost it the live joint. The world makes and
 * drops the joint itself: onEnable registers the component there, and setters that change its
 * bodies, its anchors or its collisions go through rebuild, while a moved world point is shifted
 * in place.
 */
#include "engine/physics/spring_joint2d.h"

#include <box2d/b2_body.h>

#include "engine/physics/box2d_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

void SpringJoint2D::describe(Describe<SpringJoint2D>& d) {
    d.field("connectedBody", &SpringJoint2D::connectedBody_)
        .field("anchor", &SpringJoint2D::anchor_)
        .field("connectedAnchor", &SpringJoint2D::connectedAnchor_)
        .field("distance", &SpringJoint2D::distance_)
        .field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_)
        .field("frequency", &SpringJoint2D::frequency_)
        .field("dampingRatio", &SpringJoint2D::dampingRatio_)
        .field("enableCollision", &SpringJoint2D::enableCollision_);
}

void SpringJoint2D::onEnable() {
    world_ = &PhysicsWorld::of(engine());
    world_->addJoint(*this);
}

void SpringJoint2D::onDisable() {
    world_->removeJoint(*this);
}

void SpringJoint2D::rebuild() {
    // Before the first enable, or while no joint stands, there is nothing to drop and the stored
    // field is enough.
    if (world_ && joint_) world_->dropJoint(*this);
}

void SpringJoint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    rebuild();
}

void SpringJoint2D::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    rebuild();
}

void SpringJoint2D::setConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    if (!joint_) return;
    // Without a helper body the point lies on the connected body and is fixed into the joint.
    if (!worldAnchor_) {
        rebuild();
        return;
    }
    worldAnchor_->SetTransform(physics_detail::toB2(anchor), 0);
    // Moving a static body wakes nothing, and a sleeping body would ignore the spring's new pull.
    bodyA_->SetAwake(true);
}

void SpringJoint2D::setDistance(float distance) {
    distance_ = distance;
}
void SpringJoint2D::setFrequency(float hertz) {
    frequency_ = hertz;
}
void SpringJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = ratio;
}

void SpringJoint2D::setEnableCollision(bool on) {
    enableCollision_ = on;
    rebuild();
}

}  // namespace eng

ENG_COMPONENT(eng::SpringJoint2D);
