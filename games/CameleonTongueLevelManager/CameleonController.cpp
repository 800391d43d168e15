/*
 * Runs the chameleon's tongue: each frame it draws the line from head to tip and turns presses and
 * releases into shots and pull-backs. The tip's trigger events decide how a shot ends, by the name
 * of the object it enters. isMouseDown means that a shot is in flight, not that the button is
 * down: shoot sets it, and a bounce, a catch or a release clears it. Once the disc touches the
 * chameleon, canClick goes false and both the frame update and the event handlers stop acting.
 */
#include "games/CameleonTongueLevelManager/CameleonController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "games/CameleonTongueLevelManager/CameleonTongueGame.h"
#include "src/common/TAVROCam.h"
#include "src/visual/Geom.h"

namespace Games::cap6game2 {

using TavroUtils::Events::ColliderEventSystem;

namespace {
// A case-sensitive search for a part of the name: "wood" matches an object named "wood_2" but not
// "Wood". Renaming an object in a level can therefore change what the tip does to it.
bool named(const eng::Collider2D& collider, const char* part) {
    return collider.object().name().find(part) != std::string::npos;
}
}  // namespace

void CameleonController::describe(eng::Describe<CameleonController>& d) {
    d.field("mainScript", &CameleonController::mainScript)
        .field("tongueTop", &CameleonController::tongueTop)
        .field("tongueTopBody", &CameleonController::tongueTopBody)
        .field("tongueTopCollider", &CameleonController::tongueTopCollider)
        .field("tongueTopSpring", &CameleonController::tongueTopSpring)
        .field("eatCD", &CameleonController::eatCD)
        .field("woodSprings", &CameleonController::woodSprings)
        .field("launchForce", &CameleonController::launchForce)
        .field("shrinkSpeed", &CameleonController::shrinkSpeed)
        .field("tongueGrowSpeed", &CameleonController::tongueGrowSpeed)
        .field("maxTongueDistance", &CameleonController::maxTongueDistance)
        .field("tongueLine", &CameleonController::tongueLine);
}

void CameleonController::start() {
    tongueTop->getOrAddComponent<ColliderEventSystem>().TriggerEntered.add(
        this, &CameleonController::onTipEntered);
    eatCD->getOrAddComponent<ColliderEventSystem>().ColliderEntered.add(
        this, &CameleonController::onDiscTouched);
    tongueTop->transform().setLocalPosition({0, 0, 0});
}

void CameleonController::update() {
    if (!canClick) return;
    eng::Vec3 from = object().transform().position();
    eng::Vec3 to = tongueTop->transform().position();
    from.z = to.z = -1;
    tongueLine->setPositionCount(2);
    tongueLine->setPosition(0, from);
    tongueLine->setPosition(1, to);
    // While hooked on a ring the tip is the ring's child, so the anchor is set anew each frame to
    // follow it.
    if (tongueTopSpring->enabled()) tongueTopSpring->setConnectedAnchor(to.xy());

    const eng::Input& input = eng::Input::of(engine());
    // Tested before the press, so a frame holding both counts as a release.
    if (input.buttonUp(0)) {
        if (attachedSpring) attachedSpring->setEnabled(false);
        attachedSpring = {};
        for (const auto& spring : woodSprings)
            if (spring && spring->enabled()) spring->setEnabled(false);
        if (tongueTopSpring->enabled()) {
            tongueTopSpring->setEnabled(false);
            tongueTopSpring->setConnectedAnchor({0, 0});
        }
        pullBack(shrinkSpeed);
    } else if (input.buttonDown(0) && !isMouseDown) {
        shoot(input.pointerPosition());
    } else {
        lookTowards(tongueTop->transform().position());
    }
}

void CameleonController::lookTowards(eng::Vec3 point) {
    // The head turns about the mouth; turned further than this it would leave the body, so
    // it only tilts towards the tip, and the tongue alone reaches the rest of the way.
    const eng::Vec3 from = object().transform().position();
    // atan2 gives -180 to 180 degrees. A point one unit right and one up gives 45, held at 40; a
    // point straight to the left gives 180, also held at 40.
    const float degrees = std::atan2(point.y - from.y, point.x - from.x) * eng::RAD_TO_DEG;
    object().transform().setRotation(
        eng::Quat::angleAxisZ(std::clamp(degrees, MIN_HEAD_TILT, MAX_HEAD_TILT)));
}

void CameleonController::shoot(eng::Vec2 screenPoint) {
    isMouseDown = true;
    if (attachedSpring) attachedSpring->setEnabled(false);
    attachedSpring = {};
    // A pull-back may still be running; left alive, its tween would go on moving the tip home
    // against the launch.
    eng::tween::kill(*tongueTop);
    const eng::Camera* camera = TavroUtils::Common::TAVROCam::Instance
                                    ? TavroUtils::Common::TAVROCam::Instance->attachedCamera.get()
                                    : eng::Camera::main();
    eng::Vec3 point = camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    point.z = 0;
    lookTowards(point);
    tongueTopBody->setBodyType(eng::RigidbodyType2D::Dynamic);
    if (mainScript) mainScript->MakeSound(2);
    TavroUtils::Visual::Geom::launchObj(*tongueTopBody, tongueTop->transform().position(), point,
                                        launchForce);
}

// Ends a flight or a hold alike. The tip becomes the head's child again, so the tween's local
// target of zero stays on the head while it turns; kinematic and without velocity, the body leaves
// the motion to the tween.
void CameleonController::pullBack(float seconds) {
    isMouseDown = false;
    tongueTop->setParent(&object(), true);
    tongueTopBody->setBodyType(eng::RigidbodyType2D::Kinematic);
    tongueTopBody->setVelocity({0, 0});
    eng::tween::localMove(*tongueTop, {0, 0, 0}, seconds).setEase(eng::Ease::Linear);
}

// As a child of the piece the tip travels with it, and being kinematic and at rest it is not
// carried on by the speed of the shot.
void CameleonController::holdTip(eng::Object& holder) {
    tongueTop->setParent(&holder, true);
    tongueTopBody->setBodyType(eng::RigidbodyType2D::Kinematic);
    tongueTopBody->setVelocity({0, 0});
}

void CameleonController::onTipEntered(ColliderEventSystem&, eng::Collider2D& other) {
    // Only a shot in flight meets pieces: a tip on its way back, at rest or held passes
    // what it crosses. Crossing anything else (the chameleon itself as the shot leaves)
    // ends no shot.
    if (!canClick || !isMouseDown) return;
    if (named(other, "bg")) {
        pullBack(shrinkSpeed);
    } else if (named(other, "metal")) {
        // Pushed where the tip struck it, so an off-centre hit also turns it.
        if (eng::Rigidbody2D* metal = other.attachedRigidbody())
            metal->addForceAtPosition(tongueTopBody->velocity() / 20,
                                      tongueTop->transform().position().xy(),
                                      eng::ForceMode2D::Impulse);
        // Comes after the push, since pullBack zeroes the velocity the push is taken from: a tip
        // moving at 10 gives an impulse of 0.5.
        pullBack(shrinkSpeed);
    } else if (named(other, "CD") || named(other, "wood")) {
        // The flight is over though the button may still be down; the hold lasts until update sees
        // the release.
        isMouseDown = false;
        if (attachedSpring) attachedSpring->setEnabled(false);
        attachedSpring = other.object().getComponent<eng::SpringJoint2D>();
        if (attachedSpring) attachedSpring->setEnabled(true);
        holdTip(other.object());
        if (mainScript) mainScript->caughtPiece(other.object());
    } else if (named(other, "circle")) {
        isMouseDown = false;
        holdTip(other.object());
        // The anchor comes before enabling: a release leaves it at 0, 0, and the spring would
        // start by pulling towards that point.
        tongueTopSpring->setConnectedAnchor(tongueTop->transform().position().xy());
        tongueTopSpring->setEnabled(true);
    }
}

void CameleonController::onDiscTouched(ColliderEventSystem&, eng::Collider2D& other) {
    if (!canClick || !named(other, "cameleon")) return;
    // Cleared first, so that a second touch does nothing and the level ends once.
    canClick = false;
    tongueLine->setEnabled(false);
    if (mainScript) {
        // Set before sound 1 is requested, because the level manager's handler for that sound
        // reads it.
        mainScript->judged = &object();
        mainScript->MakeSound(1);
        mainScript->EndLevel(eatCD->transform().position());
    }
    eatCD->setActive(false);
}

}  // namespace Games::cap6game2

ENG_COMPONENT(Games::cap6game2::CameleonController);
