// Division path: each equation's quotient pressed on the pad, each answer waited out until
// the pad takes the next one.

#include "engine/input/input.h"
#include "games/MathDivision/MathDivision.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap1game2::MathDivision;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<MathDivision>(); };
    auto padEnabled = [&] { return game() && !eng::Input::of(hand.engine()).blocked(); };
    while (game() && !game()->endState()) {
        MathDivision& g = *game();
        const int answered = g.eqIndex;
        hand.tap(*g.padColliders.at(static_cast<std::size_t>(g.suma)));
        hand.runUntil(
            [&] {
                return !game() || game()->endState() ||
                       (padEnabled() && game()->eqIndex > answered);
            },
            5);
    }
}

TAVRO_GAME_WINNER("cap1game2", win);

}  // namespace
