// The asked fact's missing number on the pad: the dividend of the third fact is two taps,
// tens first.

#include "games/CosmosMathCalculation/CosmosMathCalculation.h"

namespace Games::cap1game1 {

void CosmosMathCalculation::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!operationsIndex) return;
    auto key = [this](int digit) { return padColliders.at(static_cast<std::size_t>(digit)); };
    switch (operationsIndex->CurrentChildIndex()) {
        case 0:
            move.tap(key(getSumaForFO));
            break;
        case 1:
            move.tap(key(NumberIndexSingleSO));
            break;
        default:
            if (canClick) move.tap(key(NumberIndexTO / 10));
            move.tap(key(NumberIndexTO % 10));
    }
}

}  // namespace Games::cap1game1
