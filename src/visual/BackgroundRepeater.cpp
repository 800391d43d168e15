/*
 * Computes each position afresh from engine time and the start position, so rounding errors do not
 * pile up.
 */
#include "src/visual/BackgroundRepeater.h"

#include <cmath>

#include "engine/core/engine.h"

namespace TavroUtils::Visual {

ENG_COMPONENT(BackgroundRepeater);

void BackgroundRepeater::start() {
    startPosition = transform().position();
}

void BackgroundRepeater::update() {
    if (tileSizeZ <= 0) return;
    const float travelled = eng::time() * scrollSpeed;
    // With tileSizeZ 10, travelled 23 gives 23 - 2 * 10 = 3, and -3 gives 7.
    const float wrapped = travelled - std::floor(travelled / tileSizeZ) * tileSizeZ;
    transform().setPosition(startPosition + eng::Vec3{-wrapped, 0, 0});
}

}  // namespace TavroUtils::Visual
