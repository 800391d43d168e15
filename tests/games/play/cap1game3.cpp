// Division with prepared equations: each equation's quotient pressed on the pad, each
// answer waited out, then the celebration's continue button.

#include "engine/input/input.h"
#include "games/NumbersDivision/DivisionCelebration.h"
#include "games/NumbersDivision/NumbersDivision.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap1game3::DivisionCelebration;
using Games::cap1game3::NumbersDivision;

void win(tavro_test::GameHand& hand) {
    auto end = [&] { return hand.engine().findObjectOfType<DivisionCelebration>(); };
    auto game = [&] { return hand.engine().findObjectOfType<NumbersDivision>(); };
    auto padEnabled = [&] { return game() && !eng::Input::of(hand.engine()).blocked(); };
    while (game() && !game()->ended()) {
        NumbersDivision& g = *game();
        // Taken before the tap, since the game moves on afterwards. The wait below ends once index
        // is above this number, so after equation 2 it needs at least 3.
        const int answered = g.CurentIndex;
        hand.tap(*g.PadCiliders.at(static_cast<std::size_t>(g.quotientOf(answered))));
        hand.runUntil(
            [&] {
                // The object is looked up again at each check, and a game that is gone counts as
                // done. Input must also be unblocked, or the next tap could come too early.
                return !game() || game()->ended() || (padEnabled() && game()->index > answered);
            },
            5);
    }
    // The win ends here if the celebration has not started within 6 seconds, so the button is
    // reached only through an object that was just found.
    if (!hand.runUntil([&] { return end() && end()->celebrating(); }, 6)) return;
    hand.tap(*end()->continueButton);
    hand.runUntil([&] { return !end() || end()->endState(); }, 1);
}

TAVRO_GAME_WINNER("cap1game3", win);

}  // namespace
