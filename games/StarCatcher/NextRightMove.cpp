// The rocket driven under a star left with an arrow, held until it stands below the star;
// there, the jump.

#include <algorithm>
#include <cmath>

#include "games/StarCatcher/StarCatcher.h"

namespace Games::cap6game8 {
namespace {

// Close enough under a star for the rocket to reach it when it jumps.
constexpr float UNDER = 0.25f;

}  // namespace

eng::Object* StarCatcher::nextButton(float& held) const {
    held = 0;
    if (!rocket) return nullptr;
    const eng::Object* star = nullptr;
    for (const eng::Ref<eng::Object>& s : stars)
        if (s && s->activeSelf()) star = s.get();
    if (!star) return nullptr;
    const float dx = star->transform().position().x - rocket->transform().position().x;
    if (std::abs(dx) <= UNDER) {
        for (const eng::Ref<eng::Object>& b : buttons)  // the one that is no arrow
            if (b && b != rocket->leftArrow && b != rocket->rightArrow) return b.get();
        return nullptr;
    }
    held = std::min(std::abs(dx) / std::max(rocket->horizontalSpeed, 0.1f), 3.0f);
    return (dx < 0 ? rocket->leftArrow : rocket->rightArrow).get();
}

void StarCatcher::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (gameIsDead) return;
    float held = 0;
    eng::Object* button = nextButton(held);
    if (!button) return;
    if (held > 0)
        move.hold(*button, held);
    else
        move.tap(button);
}

}  // namespace Games::cap6game8
