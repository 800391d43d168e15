// The quotient of the asked equation on the pad.

#include "games/MathDivision/MathDivision.h"

namespace Games::cap1game2 {

void MathDivision::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (suma >= 0 && static_cast<std::size_t>(suma) < padColliders.size())
        move.tap(padColliders[static_cast<std::size_t>(suma)]);
}

}  // namespace Games::cap1game2
