/*
 * Each frame copies a position and a rotation from two other objects onto its own transform;
 * either reference may be unset, and that half of the placement then stays as it was.
 */
#include "games/CameleonTongueLevelManager/TongueTopController.h"

namespace Games::cap6game2 {

void TongueTopController::describe(eng::Describe<TongueTopController>& d) {
    d.field("parentPlacement", &TongueTopController::parentPlacement)
        .field("endPos", &TongueTopController::endPos);
}

void TongueTopController::update() {
    eng::Transform& thisPlacement = object().transform();
    if (endPos) thisPlacement.setPosition(endPos->transform().position());
    if (parentPlacement) thisPlacement.setRotation(parentPlacement->transform().rotation());
}

}  // namespace Games::cap6game2

ENG_COMPONENT(Games::cap6game2::TongueTopController);
