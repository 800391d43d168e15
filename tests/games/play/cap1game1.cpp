// Space division: every asked fact answered right on the pad, each answer waited out until
// the pad takes the next one.

#include "engine/input/input.h"
#include "games/CosmosMathCalculation/CosmosMathCalculation.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap1game1::CosmosMathCalculation;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<CosmosMathCalculation>(); };
    auto padEnabled = [&] { return game() && !eng::Input::of(hand.engine()).blocked(); };
    while (game() && !game()->endState()) {
        CosmosMathCalculation& g = *game();
        const int goodBefore = g.EndNumber;
        auto press = [&](int digit) {
            hand.tap(*g.padColliders.at(static_cast<std::size_t>(digit)));
        };
        switch (g.operationsIndex->CurrentChildIndex()) {
            case 0:  // the quotient of the first fact
                press(g.getSumaForFO);
                break;
            case 1:  // the divisor of the second fact
                press(g.NumberIndexSingleSO);
                break;
            default:  // the dividend of the third fact, tens first
                press(g.NumberIndexTO / 10);
                press(g.NumberIndexTO % 10);
        }
        hand.runUntil(
            [&] {
                return !game() || game()->endState() ||
                       (padEnabled() && game()->EndNumber > goodBefore);
            },
            5);
    }
}

TAVRO_GAME_WINNER("cap1game1", win);

}  // namespace
