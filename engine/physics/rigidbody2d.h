#pragma once
// A 2D physics body. It carries the colliders of its object and of its descendants (up to
// the next object with a body of its own), and after every fixed step the simulation
// writes the body's position and turn back into its object. Moving the object by code
// moves the body before the next step. The body exists while the component is enabled on
// an active object; reads give zeros and writes are ignored while it does not.
//
// Angles are in degrees, angular velocity in degrees per second.

#include <box2d/b2_math.h>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

class b2Body;

namespace eng {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

constexpr auto enumEntries(RigidbodyType2D) {
    using P = std::pair<std::string_view, RigidbodyType2D>;
    return std::array{P{"Dynamic", RigidbodyType2D::Dynamic},
                      P{"Kinematic", RigidbodyType2D::Kinematic},
                      P{"Static", RigidbodyType2D::Static}};
}

// A force acts during the next fixed step (Box2D clears forces after each step); an
// impulse changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    // The mass of a dynamic body, whatever the size of its colliders.
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // An unsimulated body neither moves nor touches anything, and queries skip it.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // The body's placement; setting it moves the object with it.
    Vec2 position() const;
    void setPosition(Vec2 position);
    float rotation() const;
    void setRotation(float degrees);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool isAsleep() const;
    void wakeUp();
    void sleep();
    // Whether one of its colliders touches `other` now.
    bool isTouching(const Collider2D& other) const;
    std::span<Collider2D* const> attachedColliders() const { return colliders_; }

    static void describe(Describe<Rigidbody2D>& d);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    // Mass from the settings, spread as the colliders' areas spread it.
    void applyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;

    // Kept by the world while the body exists.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::size_t slot_ = 0;
    KeptVector<Collider2D*> colliders_;
    unsigned syncedVersion_ = 0;
    b2Vec2 syncedPosition_{0, 0};
    float syncedAngle_ = 0;  // radians
    int depth_ = 0;          // bodies above it in the hierarchy: parents are written back first
};

}  // namespace eng
