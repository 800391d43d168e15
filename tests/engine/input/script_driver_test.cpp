// Scripted taps on objects named by their paths.

#include "engine/input/script_driver.h"

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace tavro_test;

class ScriptTaps : public UiFixture {
protected:
    eng::ScriptDriver& drive(const nlohmann::json& script) {
        return engine.addSystem(std::make_unique<eng::ScriptDriver>(pump, script));
    }
};

// A UI element's object keeps its own position at the origin: the tap goes to the middle of
// the element's rectangle, with or without a camera in the scene.
TEST_F(ScriptTaps, TapOnAControlByItsPathReachesTheControl) {
    int clicks = 0;
    button("Button", {1000, 200}).onClick.add([&] { ++clicks; });
    eng::ScriptDriver& script = drive(nlohmann::json::parse(R"([{ "tap": "Canvas/Button" }])"));
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_FALSE(script.failed());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(eng::ScriptDriver::screenPointOf("Canvas/Button"), toScreen({1000, 200}));
}

// Waits hold the script until an object comes or goes; a screenshot step hands its file
// over in the frame it is reached, after the steps before it.
TEST_F(ScriptTaps, WaitsForObjectsToComeAndGoBeforeTheNextSteps) {
    int clicks = 0;
    button("Button", {1000, 200}).onClick.add([&] { ++clicks; });
    eng::ScriptDriver& script = drive(nlohmann::json::parse(R"([
        { "waitFor": "Later" }, { "tap": "Canvas/Button" }, { "waitGone": "Later" },
        { "screenshot": "after.png" }])"));
    std::vector<std::pair<std::string, int>> shots;
    script.setScreenshotHandler([&](const std::string& file) { shots.emplace_back(file, clicks); });
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(clicks, 0);
    eng::Object& later = engine.createObject("Later");
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(shots.empty());
    later.setActive(false);
    frame();
    EXPECT_EQ(shots, (std::vector<std::pair<std::string, int>>{{"after.png", 1}}));
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.failed());
}

TEST_F(ScriptTaps, AScreenshotStepWithoutAHandlerFailsTheScript) {
    eng::ScriptDriver& script = drive(nlohmann::json::parse(R"([{ "screenshot": "a.png" }])"));
    frame();
    EXPECT_TRUE(script.failed());
    EXPECT_THROW(eng::ScriptDriver(pump, nlohmann::json::parse(R"([{ "waitFor": 3 }])")),
                 std::invalid_argument);
}

}  // namespace
