// The card of the asked fact.

#include "games/MultiplyNumbers/MultiplyNumbers.h"

namespace Games::cap2game2 {

// Offers nothing while canClick is false, between a good card and the next question. Hidden cards
// are passed over, since a tap could not reach them.
void MultiplyNumbers::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!canClick) return;
    const Fact asked{firstPartBigNumber, secondPartBigNumber, resultPartBigNumber};
    for (const eng::Ref<eng::Object>& card : numbers)
        if (card && card->activeInHierarchy() && parseCardName(card->name()) == asked) {
            move.tap(card);
            return;
        }
}

}  // namespace Games::cap2game2
