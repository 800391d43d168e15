#pragma once
// The chameleon fishing game's route for a finger: from the stick to the fish, passing
// under every bad thing that lies near the way.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/CameleonFishingLevelManager/CameleonTongue.h"

namespace tavro_test {

inline float distanceToSegment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 ab = b - a;
    const float t = std::fmax(
        0.0f, std::fmin(1.0f, ((p - a).x * ab.x + (p - a).y * ab.y) / (ab.x * ab.x + ab.y * ab.y)));
    return (a + ab * t - p).length();
}

// World points from the stick to the fish.
inline std::vector<eng::Vec2> fishingRoute(const Games::cap6game3::CameleonTongue& level) {
    std::vector<eng::Vec2> route{level.stick->transform().position().xy(),
                                 level.fish->object().transform().position().xy()};
    for (const auto& thing : level.waterObjects) {
        if (!thing || thing->name().find("good") != std::string::npos) continue;
        const eng::Vec2 at = thing->transform().position().xy();
        for (std::size_t i = 1; i < route.size(); ++i) {
            if (distanceToSegment(at, route[i - 1], route[i]) > 1.4f) continue;
            route.insert(route.begin() + static_cast<std::ptrdiff_t>(i), at - eng::Vec2{0, 2.2f});
            break;
        }
    }
    return route;
}

}  // namespace tavro_test
