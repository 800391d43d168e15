#pragma once
// Draws whole numbers from a closed range [Min(), Max()] with the engine's shared generator;
// a rule may refuse numbers (see IRandomizerRule and RandomizerRules/).

#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/kept_blocks.h"
#include "src/gameutil/IRandomizerRule.h"
#include "src/gameutil/NumberRange.h"

namespace TavroUtils::GameUtil {

// A collection that knows its element count; a randomizer built on it draws its indices.
template <class C>
concept SizedCollection = requires(const C& c) {
    { c.size() } -> std::convertible_to<std::size_t>;
};

class Randomizer {
public:
    using Rule = std::shared_ptr<IRandomizerRule<int>>;

    // The rule used by getRandom(false); shared with whoever passed it in.
    Rule randomRule;
    // Whether an exhausted randomRule is reset automatically instead of failing.
    bool autoReset;

    // Forms without a rule use a new DefaultRandomRule over the same range. A null rule is
    // refused: std::invalid_argument "A randomizer needs a rule!".
    Randomizer(int min, int max, bool autoReset);
    Randomizer(int min, int max, Rule rules, bool autoReset);
    Randomizer(const NumberRange& minMax, bool autoReset);
    Randomizer(const NumberRange& minMax, Rule rules, bool autoReset);
    template <SizedCollection C>
    Randomizer(const C& items, bool autoReset) : Randomizer(0, lastIndex(items), autoReset) {}
    template <SizedCollection C>
    Randomizer(const C& items, Rule rules, bool autoReset)
        : Randomizer(0, lastIndex(items), std::move(rules), autoReset) {}

    // A randomizer whose rule is a new R(min, max) over the same range.
    template <class R>
    static Randomizer CreateRandomizer(int min, int max, bool autoReset) {
        return Randomizer(min, max, keptRule<R>(min, max), autoReset);
    }
    template <class R>
    static Randomizer CreateRandomizer(const NumberRange& minMax, bool autoReset) {
        return CreateRandomizer<R>(minMax.min(), minMax.max(), autoReset);
    }
    template <class R, SizedCollection C>
    static Randomizer CreateRandomizer(const C& items, bool autoReset) {
        return CreateRandomizer<R>(0, lastIndex(items), autoReset);
    }

    int Min() const { return min; }
    int Max() const { return max; }

    // With doNotUseRules, a uniform draw that neither asks nor updates the rule; otherwise
    // getRandom(*randomRule).
    int getRandom(bool doNotUseRules);
    // Draws until `rule` accepts the number and records it there. Exhaustion is judged on
    // randomRule: std::runtime_error "No more numbers left, should use randomRule.Reset
    // maybe?" unless autoReset, which resets randomRule and logs it.
    // Both forms throw std::logic_error "Cannot draw from an empty range!" when Max() < Min().
    int getRandom(IRandomizerRule<int>& rule);

private:
    // Rules are made whenever a game draws a new question or level: kept for reuse.
    template <class R>
    static Rule keptRule(int min, int max) {
        return std::allocate_shared<R>(eng::KeptAllocator<R>{}, min, max);
    }
    template <SizedCollection C>
    static int lastIndex(const C& items) {
        return static_cast<int>(items.size()) - 1;
    }
    void requireNonEmptyRange() const;

    int min;
    int max;
};

}  // namespace TavroUtils::GameUtil
