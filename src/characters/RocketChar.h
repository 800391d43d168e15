#pragma once
// A character that moves sideways within limits while an arrow key (or A, D) is held or an
// on-screen arrow is pressed, jumps on request, and reports what it touches: a collision of
// its body, and a trigger it enters unless the trigger's name holds one of exceptioNames
// (its own on-screen arrows, by default).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody2d.h"

namespace TavroUtils::Characters {

class RocketChar : public eng::Component, public eng::ContactListener2D {
public:
    eng::Event<void(RocketChar&, eng::Collider2D&, const eng::Collision2D&)> RocketCharHit;
    eng::Event<void(RocketChar&, eng::Collider2D&)> RocketCharTriggered;
    std::vector<std::string> exceptioNames{"Arrow"};
    bool canMove = true;
    float minX = 0, maxX = 0;
    eng::Ref<eng::Object> leftArrow, rightArrow;
    float horizontalSpeed = 0.5f;
    float jumpMaxForce = 500;
    eng::Ref<eng::Rigidbody2D> body;

    bool GoLeft() const { return goLeft; }
    bool GoRight() const { return goRight; }

    // Up by what is missing to jumpMaxForce: a falling body is stopped first, and one
    // already rising fast gets less, or nothing.
    void addJump();
    void moveLeft();
    void moveRight();

    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onCollisionEnter2D(const eng::Collision2D& collision) override;

    static void describe(eng::Describe<RocketChar>& d);

protected:
    void onEnable() override;
    void fixedUpdate() override;

private:
    void listen(const eng::Ref<eng::Object>& arrow, bool RocketChar::*flag,
                bool RocketChar::*other);

    bool goLeft = false, goRight = false;
    bool listening_ = false;
};

}  // namespace TavroUtils::Characters
