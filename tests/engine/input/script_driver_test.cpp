// Scripted taps on objects named by their paths.

#include "engine/input/script_driver.h"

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

}  // namespace
