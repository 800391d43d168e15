/*
 * Holds one blocked number at a time, each addBlock replacing the one before, and reports the
 * largest int as numbers left because there is no supply to count down.
 */
#include "src/gameutil/RandomizerRules/SemiRandom.h"

#include <limits>
#include <stdexcept>

namespace TavroUtils::GameUtil::RandomizerRules {

SemiRandom::SemiRandom(int min, int max) {
    if (max <= min)
        throw std::invalid_argument("SemiRandom needs a range of at least two numbers!");
}

void SemiRandom::addBlock(int arg) {
    asked = arg;
    lastBlock = arg;
}

void SemiRandom::removeBlock(int) {
    asked.reset();
}

int SemiRandom::getNumbersLeft() const {
    return std::numeric_limits<int>::max();
}

}  // namespace TavroUtils::GameUtil::RandomizerRules
