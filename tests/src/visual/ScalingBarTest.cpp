// ScalingBar and TimeCalculator.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/visual/ScalingBar.h"
#include "src/visual/TimeCalculator.h"

namespace {

using TavroUtils::Visual::ScalingBar;
using TavroUtils::Visual::TimeCalculator;

class ScalingBarTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 5}};
    // The initialisers run in the order of declaration: makeBar() needs engine, and scaling is
    // taken from the finished bar.
    eng::Object& bar = makeBar();
    ScalingBar& scaling = *bar.getComponent<ScalingBar>();

    eng::Object& makeBar() {
        eng::Object& o = engine.createObject("Bar");
        o.transform().setLocalScale({3, 2, 1});
        o.addComponent<ScalingBar>();
        return o;
    }
};

TEST_F(ScalingBarTest, ScalesTheChosenAxisFromItsOriginalScale) {
    // The axis is Y until another is chosen, so 25 % of the original 2 gives 0.5.
    scaling.setPrecentage(25);
    engine.step(0.02f);
    EXPECT_EQ(bar.transform().localScale(), (eng::Vec3{3, 0.5f, 1}));
    scaling.scaleType = ScalingBar::ScaleOn::X;
    // Half of the original x of 3 is 1.5. Changing the axis does not restore the old one, so y
    // stays at 0.5.
    scaling.setPrecentage(50);
    engine.step(0.02f);
    EXPECT_EQ(bar.transform().localScale(), (eng::Vec3{1.5f, 0.5f, 1}));
}

TEST_F(ScalingBarTest, FirstFrameAppliesEvenZeroAndLaterOnlyChanges) {
    engine.step(0.02f);
    // The percentage is 0 without having been set, yet the first frame still applies it and takes
    // y from 2 to 0.
    EXPECT_FLOAT_EQ(bar.transform().localScale().y, 0);
    bar.transform().setLocalScale({3, 7, 1});  // moved by something else
    engine.step(0.02f);
    EXPECT_FLOAT_EQ(bar.transform().localScale().y, 7);  // unchanged percentage: left alone
}

TEST_F(ScalingBarTest, WritesAreClamped) {
    for (auto [in, out] :
         {std::pair{140.0f, 100.0f}, std::pair{-5.0f, 0.0f}, std::pair{33.0f, 33.0f}}) {
        scaling.setPrecentage(in);
        // Values read back within 0 to 100: 140 becomes 100, -5 becomes 0 and 33 passes unchanged.
        EXPECT_FLOAT_EQ(scaling.precentage(), out);
    }
}

TEST(ScalingBarStatics, CalculatePrecentage) {
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(1, 3), 100.0f / 3);
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(1.5f, 6.0f), 25);
}

TEST(TimeCalculatorTest, DurationsAtOneSpeed) {
    const TimeCalculator perUnit(1, 2);
    // One unit takes 2 seconds, so 3 units take 6.
    EXPECT_FLOAT_EQ(perUnit.calcTime(3), 6);
    const TimeCalculator byPoints({0, 0, 0}, {3, 4, 0}, 10);  // 5 units in 10 seconds
    EXPECT_FLOAT_EQ(byPoints.Distance(), 5);
    EXPECT_FLOAT_EQ(byPoints.Time(), 10);
    // The points above are 5 units apart, the root of 9 + 16, and 10 s over 5 units is 2 s a unit.
    // These two points are 1 unit apart, so the answer is 2.
    EXPECT_FLOAT_EQ(byPoints.calcTime({1, 1, 1}, {1, 1, 2}), 2);
}

}  // namespace
