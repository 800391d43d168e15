// The asked city's number, a digit in each row still free: units, tens, hundreds.

#include "games/FindCityCoordonates/FindCityCoordonates.h"

namespace Games::cap5game1 {

int FindCityCoordonates::rightDigit(Row row) const {
    return row == UNITS  ? currentCoord % 10
           : row == TENS ? currentCoord / 10 % 10
                         : currentCoord / 100 % 10;
}

void FindCityCoordonates::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!canClick) return;
    for (const Row row : {UNITS, TENS, HUNDREDS}) {
        if (!rowFree(row)) continue;
        const Objects& buttons = row == UNITS ? unitati : row == TENS ? zeci : sute;
        const int key = rightDigit(row) - 1;  // the rows start at 1
        if (key >= 0 && static_cast<std::size_t>(key) < buttons.size())
            move.tap(buttons[static_cast<std::size_t>(key)]);
    }
}

}  // namespace Games::cap5game1
