// Scripted taps on objects named by their paths.

#include "engine/input/script_driver.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace tavro_test;

class ScriptTaps : public UiFixture {
protected:
    // The engine owns the driver, and the reference is for asking how the script went. Calling
    // this again adds another driver beside the earlier ones.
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
    // The driver's own answer for the path must match the fixture's conversion of the button's
    // canvas position to the screen.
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
    // Each file is stored with the click count at that moment, so the pair {"after.png", 1} proves
    // that the tap was over before the screenshot.
    script.setScreenshotHandler([&](const std::string& file) { shots.emplace_back(file, clicks); });
    // "Later" does not exist yet, so the script stays at its first step and the tap is not sent.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(clicks, 0);
    eng::Object& later = engine.createObject("Later");
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(shots.empty());
    // An inactive object counts as gone; it need not be destroyed. The one frame that follows is
    // enough to pass the wait and reach the screenshot.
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
    // A wait for something other than a name is refused when the driver is made, whereas the
    // missing handler shows only when its step is reached, since handlers are set after
    // construction.
    EXPECT_THROW(eng::ScriptDriver(pump, nlohmann::json::parse(R"([{ "waitFor": 3 }])")),
                 std::invalid_argument);
}

// Fingers by id: the first one down drives the pointer and taps the button; one that went
// down later, or a cancelled one, does not.
TEST_F(ScriptTaps, TouchStepsMoveFingersByIdAndOnlyTheFirstDownTaps) {
    int clicks = 0;
    button("Button", {1000, 200}).onClick.add([&] { ++clicks; });
    const eng::Input& input = eng::Input::of(engine);
    // A step without "finger" moves finger 0, while touchCancel takes the finger's id as its own
    // value.
    eng::ScriptDriver& script = drive(nlohmann::json::parse(R"([
        { "touchDown": "Canvas/Button" },
        { "touchDown": { "screen": [50, 50] }, "finger": 3 },
        { "touchMove": { "screen": [510, 105] } },
        { "touchTap": "Canvas/Button", "finger": 4 },
        { "touchUp": { "screen": [60, 50] }, "finger": 3 },
        { "touchUp": { "screen": [510, 105] } },
        { "touchDown": "Canvas/Button", "finger": 3 },
        { "touchCancel": 3 }])"));
    // After three frames both fingers are down, but the move to (510, 105) has not been heard: the
    // pointer is still at the button's middle. The frame counts below depend on this pace.
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 3);
    EXPECT_EQ(input.touch(1).position, (eng::Vec2{50, 50}));
    EXPECT_EQ(input.pointerPosition(), toScreen({1000, 200}));
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(clicks, 1) << "finger 0 lifted on the button";
    // Finger 3 is now the only one down, so a lift on the button could have clicked; the cancel
    // ends it without one. A cancelled touch is listed for one frame, which the count here must
    // hit.
    for (int i = 0; i < 2; ++i) frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, eng::TouchPhase::Cancelled);
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.failed());
}

TEST_F(ScriptTaps, AFingerStepThatDoesNotFitTheFingersDownFailsNamingTheStep) {
    // The errors are compared whole. Steps count from 1, and the quoted step has its keys in
    // alphabetical order, as nlohmann::json stores them, so "finger" comes before "touchMove"
    // whatever the script's order. In the last case the finger is checked before the object's
    // path.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {R"([{ "touchMove": { "screen": [1, 1] }, "finger": 1 }])",
         R"(Script step 1 ({"finger":1,"touchMove":{"screen":[1,1]}}): finger 1 is not down)"},
        {R"([{ "touchDown": { "screen": [1, 1] } }, { "touchTap": { "screen": [1, 1] } }])",
         R"(Script step 2 ({"touchTap":{"screen":[1,1]}}): finger 0 is already down)"},
        {R"([{ "touchCancel": 2 }])", R"(Script step 1 ({"touchCancel":2}): finger 2 is not down)"},
        {R"([{ "touchUp": "Canvas/Nothing" }])",
         R"(Script step 1 ({"touchUp":"Canvas/Nothing"}): finger 0 is not down)"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the lines of earlier cases out of the comparison.
        eng::LogCapture log;
        // Case 2 puts finger 0 down and has no step to lift it, yet case 4 expects finger 0 not to
        // be down: a driver does not count fingers from another script.
        eng::ScriptDriver& script = drive(nlohmann::json::parse(c.script));
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_TRUE(script.failed()) << c.script;
        EXPECT_THAT(log.texts(eng::LogLevel::Error), ::testing::ElementsAre(c.error));
    }
    // Malformed steps throw at construction, before any frame: a negative, textual or fractional
    // finger id, a finger on a plain tap, and two actions in one step.
    for (const char* bad :
         {R"([{ "touchDown": "A", "finger": -1 }])", R"([{ "touchDown": "A", "finger": "one" }])",
          R"([{ "touchCancel": 1.5 }])", R"([{ "tap": "A", "finger": 1 }])",
          R"([{ "touchTap": "A", "touchUp": "A" }])"})
        EXPECT_THROW(eng::ScriptDriver(pump, nlohmann::json::parse(bad)), std::invalid_argument)
            << bad;
}

}  // namespace
