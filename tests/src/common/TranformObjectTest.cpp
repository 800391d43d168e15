// TranformObject: the placeholder of the lowest hidden digit blinks.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "src/common/TranformObject.h"

namespace {

class TranformObjectTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 1}};
    eng::Object& root = engine.createObject("Answer");
    std::vector<eng::Object*> digits, wells;  // before the blinker, which fills them
    TranformObject& blinker = make();

    TranformObject& make() {
        auto& t = root.addComponent<TranformObject>();
        for (const char* n : {"Sute", "Zeci", "Unitati"}) {
            digits.push_back(&engine.createObject(std::string("digit") + n, &root));
            wells.push_back(&engine.createObject(std::string("well") + n, &root));
            t.number.emplace_back(digits.back());
            t.backWell.emplace_back(wells.back());
        }
        // Off the frames' boundaries, so each period ends in a known frame.
        t.timeBetweenDisappears = 0.32f;  // shown this long
        t.disappearTime = 0.12f;          // hidden this long
        return t;
    }
    // Steps `seconds` of 0.05 s frames; returns whether the placeholder was shown after each.
    std::string run(float seconds, int well) {
        std::string out;
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) {
            engine.step(0.05f);
            out += wells[static_cast<std::size_t>(well)]->activeSelf() ? 'S' : '-';
        }
        return out;
    }
};

TEST_F(TranformObjectTest, BlinksShownThenHiddenInTurn) {
    digits[2]->setActive(false);  // the units are missing
    wells[2]->setActive(false);
    // Shown in the first frame, hidden once 0.32 s ran out, shown again 0.12 s later.
    EXPECT_EQ(run(1.0f, 2), "SSSSSSS---SSSSSSS---");
    EXPECT_EQ(blinker.blinkingPosition(), TranformObject::Unitati);
}

TEST_F(TranformObjectTest, TheLowestHiddenPositionBlinks) {
    digits[0]->setActive(false);
    digits[1]->setActive(false);
    EXPECT_EQ(blinker.blinkingPosition(), TranformObject::Zeci);
    digits[1]->setActive(true);
    EXPECT_EQ(blinker.blinkingPosition(), TranformObject::Sute);
    digits[0]->setActive(true);
    EXPECT_EQ(blinker.blinkingPosition(), -1);
    wells[0]->setActive(false);
    run(1.0f, 0);
    EXPECT_FALSE(wells[0]->activeSelf());  // all digits shown: nothing blinks
}

}  // namespace
