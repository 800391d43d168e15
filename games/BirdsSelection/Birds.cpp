/*
 * Draws one index from a randomizer over the sequence's children and shows that child; an unset or
 * empty sequence is left alone.
 */
#include "games/BirdsSelection/Birds.h"

namespace Games::cap3game2 {

void Birds::start() {
    if (!birds || birds->children.empty()) return;
    randomizer = std::make_unique<TavroUtils::GameUtil::Randomizer>(birds->children, false);
    birds->setCurrentChildIndex(randomizer->getRandom(false));
}

}  // namespace Games::cap3game2

ENG_COMPONENT(Games::cap3game2::Birds);
