// The result on the pad, units first (the places still empty).

#include "games/BirdsSelection/BirdsSelection.h"

namespace Games::cap3game2 {

void BirdsSelection::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!canClick) return;
    auto press = [&](bool empty, int divisor) {
        const auto digit = static_cast<std::size_t>(rezultat / divisor % 10);
        if (empty && digit < numPad.size()) move.tap(numPad[digit]);
    };
    press(unitati_active, 1);
    press(zeci_active, 10);
    press(sute_Active, 100);
}

}  // namespace Games::cap3game2
