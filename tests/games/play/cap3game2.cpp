// Three-digit birds: each result typed units first, then tens, then hundreds, each answer
// waited out until the pad takes the next one.

#include "engine/input/input.h"
#include "games/BirdsSelection/BirdsSelection.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap3game2::BirdsSelection;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<BirdsSelection>(); };
    auto padEnabled = [&] { return game() && !eng::Input::of(hand.engine()).blocked(); };
    while (game() && !game()->endState()) {
        BirdsSelection& g = *game();
        const int answered = g.goodValue;
        for (int place = 1; place <= 100; place *= 10)
            hand.tap(*g.numPad.at(static_cast<std::size_t>(g.rezultat / place % 10)));
        hand.runUntil(
            [&] {
                return !game() || game()->endState() ||
                       (padEnabled() && game()->goodValue > answered);
            },
            5);
    }
}

TAVRO_GAME_WINNER("cap3game2", win);

}  // namespace
