// A button's calls set up in the scene file, made through the real pointer path.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../core/call_taker.h"
#include "engine/platform/event_pump.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

using engtest::CallTaker;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// These tests run clicks through the whole engine: a pointer event goes into the pump, one step
// lets the UI system find the button, and the calls stored with the scene's button leave lines in
// the journal or warnings in the log. Members are built in the order they are declared, so the
// systems join an engine that already exists.
class SceneCalls : public ::testing::Test {
protected:
    eng::Engine engine{engtest::fixtureOptions()};
    eng::LogCapture log;
    eng::EventPump& pump = engine.addSystem(std::make_unique<eng::EventPump>());
    eng::RenderSystem& render = engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(640, 360)));
    eng::ui::UiSystem& ui = engine.addSystem(std::make_unique<eng::ui::UiSystem>(engine));

    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Clicks"));
        engine.step(0.02f);
        // The journal is reached through a free function, not held by the fixture, so lines from
        // loading, the first step or an earlier test are dropped here before anything is counted.
        engtest::journal().clear();
    }
    // The button "Go" sits at the centre of the 640 x 360 screen.
    void tapGo() {
        pump.inject(eng::InputEvent::pointerDown({320, 180}));
        pump.inject(eng::InputEvent::pointerUp({320, 180}));
        // One step handles both the press and the release queued above, which is enough for a full
        // click.
        engine.step(0.02f);
    }
    static eng::ui::Button& buttonOf(eng::Object& o) { return *o.getComponent<eng::ui::Button>(); }
    static CallTaker& faceOf(eng::Object& o) { return *o.find("Face")->getComponent<CallTaker>(); }
};

TEST_F(SceneCalls, EveryClickMakesTheCallsInOrderAfterTheCodesListeners) {
    // This listener is added after the scene has loaded its calls, yet it is expected first: code
    // listeners run before scene calls whenever they were added.
    buttonOf(*engine.findObject("Canvas/Go")).onClick.add([] {
        engtest::journal().push_back("listener");
    });
    tapGo();
    tapGo();
    EXPECT_THAT(
        engtest::journal(),
        ElementsAre("listener", "Log.TakeString(go)", "Log.TakeObject(Canvas/Go)", "Log.Ping()",
                    "listener", "Log.TakeString(go)", "Log.TakeObject(Canvas/Go)", "Log.Ping()"));
    EXPECT_THAT(log.texts(eng::LogLevel::Warning), IsEmpty());
}

TEST_F(SceneCalls, CopiesOfATemplateCallIntoThemselves) {
    eng::Object& inScene = *engine.findObject("FileCard");
    eng::Object& fromFile =
        engine.instantiate(engine.loadTemplate("templates/CallCard.json"), {0, 0, 0});
    // A copy keeps the name FileCard, so its journal line reads the same as the original's; the
    // pointer check on lastObject is what tells the two apart.
    eng::Object& ofCopy = engine.instantiate(inScene);
    for (eng::Object* card : {&inScene, &fromFile, &ofCopy}) {
        buttonOf(*card).click();
        EXPECT_EQ(faceOf(*card).lastObject.get(), card) << "the argument is the copy itself";
    }
    EXPECT_THAT(engtest::calls(),
                ElementsAre("FileFace.TakeObject(FileCard)", "FileFace.TakeObject(CallCard)",
                            "FileFace.TakeObject(FileCard)"))
        << "one call per click, each to the face of the card clicked";
    EXPECT_FALSE(faceOf(*engine.loadTemplate("templates/CallCard.json").root()).lastObject)
        << "the template itself is never called";
}

TEST_F(SceneCalls, ACallWhoseTargetWentWarnsAndTheOthersStillRun) {
    engine.destroy(*engine.findObject("Log"));
    eng::Object& card = *engine.findObject("FileCard");
    auto& button = buttonOf(card);
    // The call borrowed from Go aims at the destroyed Log object. It goes in front of the card's
    // own call, since only a failure that comes first can show that the later calls still run.
    button.clickCalls.insert(button.clickCalls.begin(),
                             buttonOf(*engine.findObject("Canvas/Go")).clickCalls.front());
    engine.step(0.02f);
    button.click();
    EXPECT_THAT(log.texts(eng::LogLevel::Warning),
                ElementsAre("Cannot call CallTaker.TakeString: its target object is gone"));
    EXPECT_THAT(engtest::calls(), ElementsAre("FileFace.TakeObject(FileCard)"));
}

}  // namespace
