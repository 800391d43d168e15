// Star catcher: the rocket is driven under each star left with the arrows, held down until
// it stands below the star, then sent up with the jump button.

#include <cmath>

#include "games/StarCatcher/StarCatcher.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap6game8::StarCatcher;

// Close enough under a star for the rocket's box to reach it.
constexpr float UNDER = 0.25f;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<StarCatcher>(); };
    const double giveUp = hand.engine().time().time + 300;
    while (game() && !game()->endState() && hand.engine().time().time < giveUp) {
        StarCatcher& g = *game();
        eng::Object* star = nullptr;
        for (const auto& s : g.stars)
            if (s->activeSelf()) star = s.get();
        if (!star) {
            hand.frame();
            continue;
        }
        auto dx = [&] {
            return star->transform().position().x - g.rocket->transform().position().x;
        };
        if (std::abs(dx()) > UNDER) {
            const eng::Vec2 arrow = tavro_test::GameHand::pointOf(dx() < 0 ? *g.rocket->leftArrow
                                                                           : *g.rocket->rightArrow);
            hand.move(arrow);
            hand.down(arrow);
            hand.runUntil([&] { return std::abs(dx()) <= UNDER / 2; }, 5);
            hand.up(arrow);
            hand.frame();
        }
        hand.tap("Controls/JumpButton");
        hand.runUntil([&] { return !star->activeSelf(); }, 1.5f);
        hand.run(1.0f);  // down on the grass again
    }
}

TAVRO_GAME_WINNER("cap6game8", win);

}  // namespace
