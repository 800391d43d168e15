#pragma once
// A spring between a point of this object's body and either a point of another body or a
// point in the world. The world point may be moved at any time (every frame, say): it sits
// on a static helper body that the joint moves, so the spring keeps its state instead of
// being rebuilt. The joint exists while the component is enabled on an active object and
// both bodies exist; it needs a Rigidbody2D on its own object.
//
// A frequency of 0 makes a rigid rod of the distance.

#include <box2d/b2_math.h>

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

class b2Body;
class b2DistanceJoint;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

class SpringJoint2D : public Component {
public:
    // The other body, or null to hold on to connectedAnchor in the world.
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    // In this object's own space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    // In the connected body's object space, or a world point without a connected body.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    // The rest length. With autoConfigureDistance it is measured between the two anchors
    // each time the joint is made (enabling, a new body or anchor of this object).
    float distance() const { return distance_; }
    void setDistance(float distance);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void setAutoConfigureDistance(bool on) { autoConfigureDistance_ = on; }
    // Oscillations per second.
    float frequency() const { return frequency_; }
    void setFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);
    // Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    // Whether the Box2D joint exists now.
    bool isConnected() const { return joint_ != nullptr; }

    static void describe(Describe<SpringJoint2D>& d);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    // Drops the Box2D joint; the world makes it again at its next sync.
    void rebuild();

    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_{0, 0};
    Vec2 connectedAnchor_{0, 0};
    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    float frequency_ = 1.0f;
    float dampingRatio_ = 0.0f;
    bool enableCollision_ = false;

    // Kept by the world while the component is live.
    PhysicsWorld* world_ = nullptr;
    std::size_t slot_ = 0;
    b2DistanceJoint* joint_ = nullptr;
    b2Body* bodyA_ = nullptr;
    b2Body* bodyB_ = nullptr;
    b2Body* worldAnchor_ = nullptr;  // the helper body holding a world point
};

}  // namespace eng
