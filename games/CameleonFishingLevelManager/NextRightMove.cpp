// One line drawn from the stick to the fish, passing under every bad thing near the way.

#include <algorithm>
#include <array>
#include <string>

#include "games/CameleonFishingLevelManager/CameleonFishingLevelManager.h"
#include "games/CameleonFishingLevelManager/CameleonTongue.h"

namespace Games::cap6game3 {
namespace {

// Projects p onto the line through a and b and clamps the result, so a point past an end is
// measured to that end. With a = (0, 0), b = (4, 0) and p = (6, 0), t is 1.5, clamped to 1, and
// the distance is 2.
float distanceToSegment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 ab = b - a;
    const float t =
        std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return (a + ab * t - p).length();
}

// Near enough to the way to be touched, and how far below a bad thing the way passes.
constexpr float NEAR = 1.4f;
constexpr float UNDER = 2.2f;

}  // namespace

void CameleonFishingLevelManager::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!canClick || !currentLevel) return;
    const auto* level = currentLevel->getComponent<CameleonTongue>();
    if (!level || !level->canClick || level->drawing || !level->stick || !level->fish) return;
    using TavroUtils::Interface::RightMove;
    std::array<eng::Vec2, RightMove::MOST> route;
    std::size_t n = 0;
    route[n++] = level->stick->transform().position().xy();
    route[n++] = level->fish->object().transform().position().xy();
    // The full-route test keeps the shift below from writing past the array.
    for (const eng::Ref<eng::Object>& thing : level->waterObjects) {
        if (!thing || !thing->activeInHierarchy() ||
            thing->name().find("good") != std::string::npos || n == route.size())
            continue;
        const eng::Vec2 at = thing->transform().position().xy();
        // Each thing is measured against the route as already bent by earlier ones, and bends only
        // the first stretch it is near.
        for (std::size_t i = 1; i < n; ++i) {
            if (distanceToSegment(at, route[i - 1], route[i]) > NEAR) continue;
            // Opens slot i by moving the later points up, last one first because the ranges
            // overlap. The fish stays the final point.
            std::move_backward(route.begin() + static_cast<std::ptrdiff_t>(i),
                               route.begin() + static_cast<std::ptrdiff_t>(n),
                               route.begin() + static_cast<std::ptrdiff_t>(n + 1));
            route[i] = at - eng::Vec2{0, UNDER};
            ++n;
            break;
        }
    }
    move.drag(*level->stick);
    // Point 0 is the stick itself, where the drag begins.
    for (std::size_t i = 1; i < n; ++i) move.through(eng::Vec3(route[i]));
}

}  // namespace Games::cap6game3
