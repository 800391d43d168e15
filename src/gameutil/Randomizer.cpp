/*
 * Draws numbers by asking the engine's generator again until a rule accepts the result, then
 * records it with that rule. The constructors all end in the one taking bounds and a rule, which
 * refuses a missing rule.
 */
#include "src/gameutil/Randomizer.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "src/gameutil/RandomizerRules/DefaultRandomRule.h"

namespace TavroUtils::GameUtil {

Randomizer::Randomizer(int min, int max, bool autoReset)
    : Randomizer(min, max, keptRule<RandomizerRules::DefaultRandomRule>(min, max), autoReset) {}

Randomizer::Randomizer(int min, int max, Rule rules, bool autoReset)
    : randomRule(std::move(rules)), autoReset(autoReset), min(min), max(max) {
    // Checks the member, since `rules` has been moved from and is null by now.
    if (!randomRule) throw std::invalid_argument("A randomizer needs a rule!");
}

Randomizer::Randomizer(const NumberRange& minMax, bool autoReset)
    : Randomizer(minMax.min(), minMax.max(), autoReset) {}

Randomizer::Randomizer(const NumberRange& minMax, Rule rules, bool autoReset)
    : Randomizer(minMax.min(), minMax.max(), std::move(rules), autoReset) {}

int Randomizer::getRandom(bool doNotUseRules) {
    if (!doNotUseRules) return getRandom(*randomRule);
    requireNonEmptyRange();
    return eng::random().range(min, max);
}

int Randomizer::getRandom(IRandomizerRule<int>& rule) {
    requireNonEmptyRange();
    if (!randomRule->hasNumbersLeft()) {
        if (!autoReset) {
            throw std::runtime_error("No more numbers left, should use randomRule.Reset maybe?");
        }
        randomRule->Reset();
        eng::log::info("No more numbers left, auto reseting!");
    }
    int number;
    // With 1 to 3 and 2 blocked, a drawn 2 is dropped and the draw repeated until 1 or 3 comes;
    // the loop ends only if `rule` leaves some number free.
    do {
        number = eng::random().range(min, max);
    } while (rule.IsBlocked(number));
    rule.addBlock(number);
    return number;
}

// The engine's generator answers min for an empty range; a number outside the range would
// index past the end of the collection the caller built the randomizer on.
void Randomizer::requireNonEmptyRange() const {
    // An empty collection gives the range 0 to -1 and fails here, at the first draw; min == max
    // passes.
    if (max < min) throw std::logic_error("Cannot draw from an empty range!");
}

}  // namespace TavroUtils::GameUtil
