#include "src/gameutil/RandomizerRules/DefaultRandomRule.h"

#include <algorithm>

namespace TavroUtils::GameUtil::RandomizerRules {

// Counted in 64 bits: a range as wide as int itself must not overflow on the way.
DefaultRandomRule::DefaultRandomRule(int min, int max)
    : nrLeft(static_cast<int>(static_cast<long long>(max) - min + 1)), initialNrLeft(nrLeft) {
    // Room for a game's draws (its ranges are small), so drawing allocates nothing.
    asked.reserve(static_cast<std::size_t>(std::clamp(nrLeft, 0, 128)));
}

bool DefaultRandomRule::IsBlocked(int arg) const {
    return std::find(asked.begin(), asked.end(), arg) != asked.end();
}

void DefaultRandomRule::addBlock(int arg) {
    if (IsBlocked(arg)) return;
    asked.push_back(arg);
    lastBlock = arg;
    --nrLeft;
}

void DefaultRandomRule::removeBlock(int arg) {
    const auto found = std::find(asked.begin(), asked.end(), arg);
    if (found == asked.end()) return;
    asked.erase(found);
    ++nrLeft;
}

void DefaultRandomRule::Reset() {
    asked.clear();
    nrLeft = initialNrLeft;
}

}  // namespace TavroUtils::GameUtil::RandomizerRules
