/*
 * Scales the turn by the frame's time, so the frame rate does not change the speed.
 */
#include "src/common/ZRotator.h"

#include "engine/core/engine.h"

void ZRotator::update() {
    transform().rotate({0, 0, rotateSpeed * eng::deltaTime()});
}
