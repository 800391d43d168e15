// The quotient of the asked equation on the pad; once the celebration shows, its continue
// button.

#include "games/NumbersDivision/DivisionCelebration.h"

namespace Games::cap1game3 {

void DivisionCelebration::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (celebrating()) {
        move.tap(continueButton);
        return;
    }
    if (!game || game->ended()) return;
    const int q = game->quotientOf(game->CurentIndex);
    if (q >= 0 && static_cast<std::size_t>(q) < game->PadCiliders.size())
        move.tap(game->PadCiliders[static_cast<std::size_t>(q)]);
}

}  // namespace Games::cap1game3
