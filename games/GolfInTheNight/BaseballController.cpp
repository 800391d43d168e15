/*
 * Turns a drag into an aim and its release into one swing. The press decides whether the gesture
 * counts, the drag turns the bat, and the release closes canRotate and hands over to the game,
 * whose resetQuestion() opens it again.
 */
#include "games/GolfInTheNight/BaseballController.h"

#include "engine/core/object.h"
#include "games/GolfInTheNight/GolfInTheNight.h"
#include "src/common/PlacementExtension.h"

namespace Games::cap6game4 {

void BaseballController::describe(eng::Describe<BaseballController>& d) {
    d.field("mainScript", &BaseballController::mainScript);
}

void BaseballController::onPointerPress(const eng::PointerEvent2D& event) {
    if (!mainScript) return;
    pressedWhileOpen_ = mainScript->canRotate;
    pressedAt_ = event.worldPosition;
    dragged_ = false;
    mainScript->batPressed();
}

void BaseballController::onPointerDrag(const eng::PointerEvent2D& event) {
    if (!pressedWhileOpen_ || !mainScript->canRotate) return;
    // Measured straight from the press and kept once reached, so a finger that goes 0.3 away and
    // comes back still swings.
    if ((event.worldPosition - pressedAt_).length() >= MIN_DRAG) dragged_ = true;
    mousePos = {event.worldPosition.x, event.worldPosition.y, 0};
    PlacementExtension::LookAt2D(object().transform(), mousePos);
}

void BaseballController::onPointerRelease(const eng::PointerEvent2D&) {
    if (!pressedWhileOpen_) return;
    pressedWhileOpen_ = false;
    // A tap on the bat aims nothing: the question stays open for a real drag.
    if (!dragged_) return;
    if (!mainScript || !mainScript->canRotate) return;
    // Closed before the call, so another drag cannot turn the swinging bat.
    mainScript->canRotate = false;
    mainScript->releaseBat();
}

}  // namespace Games::cap6game4

ENG_COMPONENT(Games::cap6game4::BaseballController);
