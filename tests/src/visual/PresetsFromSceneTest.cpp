// Values the scene file sets directly, past the setters: a preset sequence index, listed
// alternatives, an out-of-range bar percentage.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/visual/ObjectSequence.h"
#include "src/visual/ScalingBar.h"

namespace {

using TavroUtils::Visual::ObjectSequence;

class PresetsFromScene : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{
        std::filesystem::path(TAVRO_TEST_DIR) / "src/visual/fixtures/content", 1}};
    eng::LogCapture log;
    void SetUp() override { ASSERT_TRUE(engine.loadSceneNow("Presets")); }
};

TEST_F(PresetsFromScene, PresetIndexIsClampedSilentlyAtStart) {
    engine.step(0.02f);
    eng::Object* preset = engine.findObject("Preset");
    // The preset never passes through the setter, so the sequence has to bring it into range when
    // it starts. The setter warns when it clamps; here the log must hold no warning.
    EXPECT_EQ(preset->getComponent<ObjectSequence>()->CurrentChildIndex(), 2u);
    EXPECT_TRUE(preset->child(2)->activeSelf());
    EXPECT_FALSE(preset->child(0)->activeSelf());
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

TEST_F(PresetsFromScene, ListedChildrenAreTheAlternativesInTheirOrder) {
    engine.step(0.02f);
    eng::Object* listed = engine.findObject("Listed");
    // Compared with a child found by name, because the index counts along the list, whose order
    // need not be that of the children.
    EXPECT_EQ(listed->getComponent<ObjectSequence>()->CurrentChild(), listed->find("B"));
    EXPECT_FALSE(listed->find("A")->activeSelf());
}

TEST_F(PresetsFromScene, OutOfRangePercentageIsReportedAndNotApplied) {
    engine.step(0.02f);
    engine.step(0.02f);
    // The two steps give one error each: the value is checked again in every frame and is not
    // corrected, so the message repeats while it stays out of range.
    EXPECT_EQ(log.texts(eng::LogLevel::Error).size(), 2u);  // every frame
    EXPECT_FLOAT_EQ(engine.findObject("Bar")->transform().localScale().y, 2);
}

}  // namespace
