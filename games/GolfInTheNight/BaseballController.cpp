/*
 * Passes the pointer's press and release on the bat to the game and turns the bat in between, with
 * the game's canRotate as the shared lock.
 */
#include "games/GolfInTheNight/BaseballController.h"

#include "engine/core/object.h"
#include "games/GolfInTheNight/GolfInTheNight.h"
#include "src/common/PlacementExtension.h"

namespace Games::cap6game4 {

void BaseballController::describe(eng::Describe<BaseballController>& d) {
    d.field("mainScript", &BaseballController::mainScript);
}

void BaseballController::onPointerPress(const eng::PointerEvent2D&) {
    if (!mainScript) return;
    pressedWhileOpen_ = mainScript->canRotate;
    mainScript->batPressed();
}

void BaseballController::onPointerDrag(const eng::PointerEvent2D& event) {
    // The lock is checked again because it can close after the press.
    if (!pressedWhileOpen_ || !mainScript->canRotate) return;
    mousePos = {event.worldPosition.x, event.worldPosition.y, 0};
    PlacementExtension::LookAt2D(object().transform(), mousePos);
}

void BaseballController::onPointerRelease(const eng::PointerEvent2D&) {
    if (!pressedWhileOpen_) return;
    pressedWhileOpen_ = false;
    if (!mainScript || !mainScript->canRotate) return;
    // Closed before the swing starts, so a new press cannot turn the swinging bat; the game's
    // resetQuestion opens it again.
    mainScript->canRotate = false;
    mainScript->releaseBat();
}

}  // namespace Games::cap6game4

ENG_COMPONENT(Games::cap6game4::BaseballController);
