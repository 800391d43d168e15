// Night golf: each question's bat dragged to the middle of its right window and let go,
// then the catch waited out until the next question opens.

#include <cmath>

#include "engine/core/math.h"
#include "games/GolfInTheNight/GolfInTheNight.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap6game4::GolfInTheNight;

// The middle of the window in which a release is right.
float rightAngle(int questionType, int wording) {
    switch (questionType) {
        case 0:
            return 270;
        case 1:
            return wording == 0 ? 317 : 223;
        default:
            return wording == 0 ? 2 : 177;
    }
}

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<GolfInTheNight>(); };
    while (game() && !game()->endState()) {
        GolfInTheNight& g = *game();
        const int asked = g.cercType;
        const float angle = rightAngle(asked, g.wordingIndex()) * eng::DEG_TO_RAD;
        const eng::Vec3 pivot = g.baseballBat->transform().position();
        const eng::Vec3 aim = pivot + eng::Vec3(std::cos(angle), std::sin(angle), 0) * 3.0f;
        hand.drag(hand.pointOf(tavro_test::pathOf(*g.baseballBat)), hand.pointOf(aim));
        hand.runUntil(
            [&] {
                return !game() || game()->endState() ||
                       (game()->cercType > asked && game()->canRotate);
            },
            15);
    }
}

TAVRO_GAME_WINNER("cap6game4", win);

}  // namespace
