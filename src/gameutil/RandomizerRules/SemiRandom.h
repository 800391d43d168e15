#pragma once
// No immediate repetition: only the number drawn last is blocked, so the rule never runs out.

#include <optional>

#include "src/gameutil/IRandomizerRule.h"

namespace TavroUtils::GameUtil::RandomizerRules {

class SemiRandom : public IRandomizerRule<int> {
public:
    // A range of one number would leave nothing to draw after the first draw, so it is
    // refused: std::invalid_argument "SemiRandom needs a range of at least two numbers!".
    SemiRandom(int min, int max);

    bool IsBlocked(int arg) const override { return asked == arg; }
    void addBlock(int arg) override;
    // Unblocks whatever was drawn last, whichever number is given.
    void removeBlock(int arg) override;
    int getLastBlock() const override { return lastBlock; }
    bool hasNumbersLeft() const override { return true; }
    int getNumbersLeft() const override;
    void Reset() override { asked.reset(); }

private:
    // The number drawn last; empty when nothing is blocked.
    std::optional<int> asked;
    int lastBlock = 0;
};

}  // namespace TavroUtils::GameUtil::RandomizerRules
