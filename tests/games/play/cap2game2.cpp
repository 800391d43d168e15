// Multiplication cards: the card named for each asked fact tapped, each good card's effect
// waited out until the next question takes taps.

#include <string>

#include "games/MultiplyNumbers/MultiplyNumbers.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap2game2::MultiplyNumbers;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<MultiplyNumbers>(); };
    while (game() && !game()->endState()) {
        MultiplyNumbers& g = *game();
        const int askedBefore = g.asked;
        const std::string card = std::to_string(g.firstPartBigNumber) + "_" +
                                 std::to_string(g.secondPartBigNumber) + "_" +
                                 std::to_string(g.resultPartBigNumber);
        hand.tap("Cards/" + card);
        hand.runUntil(
            [&] {
                return !game() || game()->endState() ||
                       (game()->canClick && game()->asked > askedBefore);
            },
            10);
    }
}

TAVRO_GAME_WINNER("cap2game2", win);

}  // namespace
