#pragma once
// The chameleon of the tongue game and its tongue. A press shoots the tongue's tip (a
// trigger body) towards the pressed point; the tip bounces back off "bg" and "metal"
// (pushing the metal), sticks to "wood" and the disc "CD" (enabling their spring joints,
// which pull them), and hooks onto rings ("circle"); letting go pulls the tongue back and
// lets go of what it held. The level is won once, when the disc touches the chameleon. The
// head tilts towards the tip but stays on the body wherever the tip goes.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/line_renderer.h"
#include "src/events/ColliderEventSystem.h"

namespace Games::cap6game2 {

class CameleonTongueGame;

class CameleonController : public eng::Component {
public:
    eng::Ref<CameleonTongueGame> mainScript;
    eng::Ref<eng::Object> tongueTop;
    eng::Ref<eng::Rigidbody2D> tongueTopBody;
    eng::Ref<eng::CircleCollider2D> tongueTopCollider;
    eng::Ref<eng::SpringJoint2D> tongueTopSpring;
    eng::Ref<eng::Object> eatCD;
    std::vector<eng::Ref<eng::SpringJoint2D>> woodSprings;
    float launchForce = 100;
    float shrinkSpeed = 0.1f;
    float tongueGrowSpeed = 5;
    float maxTongueDistance = 20;
    // How far the head tilts down and up towards the tip (degrees), staying on the body.
    static constexpr float MIN_HEAD_TILT = -30, MAX_HEAD_TILT = 40;
    bool canClick = true;
    bool isMouseDown = false;
    bool isShrinking = false;
    eng::Ref<eng::LineRenderer> tongueLine;
    eng::Ref<eng::SpringJoint2D> attachedSpring;

    static void describe(eng::Describe<CameleonController>& d);

protected:
    void start() override;
    void update() override;

private:
    void shoot(eng::Vec2 screenPoint);
    void lookTowards(eng::Vec3 point);
    void pullBack(float seconds);
    void holdTip(eng::Object& holder);
    void onTipEntered(TavroUtils::Events::ColliderEventSystem& sender, eng::Collider2D& other);
    void onDiscTouched(TavroUtils::Events::ColliderEventSystem& sender, eng::Collider2D& other);
};

}  // namespace Games::cap6game2
