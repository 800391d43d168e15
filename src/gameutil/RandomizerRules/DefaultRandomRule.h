#pragma once
// Drawing without repetition: every number drawn stays blocked until Reset.

#include <vector>

#include "engine/core/kept_blocks.h"
#include "src/gameutil/IRandomizerRule.h"

namespace TavroUtils::GameUtil::RandomizerRules {

class DefaultRandomRule : public IRandomizerRule<int> {
public:
    DefaultRandomRule(int min, int max);

    bool IsBlocked(int arg) const override;
    void addBlock(int arg) override;
    void removeBlock(int arg) override;
    int getLastBlock() const override { return lastBlock; }
    bool hasNumbersLeft() const override { return nrLeft > 0; }
    int getNumbersLeft() const override { return nrLeft; }
    // Keeps lastBlock, so a caller can still avoid repeating it across rounds.
    void Reset() override;

protected:
    // Numbers drawn since the last reset, in order of drawing.
    eng::KeptVector<int> asked;
    int nrLeft;
    int initialNrLeft;
    int lastBlock = 0;
};

}  // namespace TavroUtils::GameUtil::RandomizerRules
