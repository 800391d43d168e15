/*
 * Checks two debug helpers inside a running engine: a button that takes its label and its target
 * scene from its object's name, and an indicator that binds the settings and the sound volumes.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "interface_test_support.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/DebugUtils/DebugSceneButton.h"
#include "src/sound/SoundManager.h"

using namespace TavroUtils::Interface;

namespace {

class DebugUtilsTest : public InterfaceTesting::FlowTest {};

TEST_F(DebugUtilsTest, ASceneButtonShowsItsNameAndOpensThatScene) {
    ASSERT_TRUE(engine.loadSceneNow("Book"));
    eng::Object& button = engine.createObject("cap1game1");
    // The object stays inactive until its button, label child and scene component are all in
    // place, so activation finds a complete set.
    button.setActive(false);
    auto& control = button.addComponent<eng::ui::Button>();
    auto& label = engine.createObject("Label", &button).addComponent<eng::ui::Text>();
    button.addComponent<DebugUtils::DebugSceneButton>();
    button.setActive(true);
    EXPECT_EQ(label.text(), "cap1game1");
    control.onClick.raise();
    // The click alone is not checked for a result; the new scene is looked for after one engine
    // step.
    engine.step(0.02f);
    EXPECT_EQ(engine.activeSceneName(), "cap1game1");
}

TEST_F(DebugUtilsTest, TheIndicatorBindsTheSettingsAndVolumesOnce) {
    ASSERT_TRUE(engine.loadSceneNow("Book"));
    engine.createObject("Indicator").addComponent<DebugUtils::DebugBuildStateIndicator>();
    engine.step(0.02f);
    ASSERT_NE(TavroUtils::Data::SettingsFactory::Settings(), nullptr);
    EXPECT_FLOAT_EQ(TavroUtils::Sound::SoundManager::getInstance()->getLayerByName("SFX")->Volume(),
                    0.7f);
}

}  // namespace
