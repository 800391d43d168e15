// Effect objects whose fade is set up in the scene file: the fade's completion reaches
// TweenCallbackHelper by name with its argument, and TweenCleaner removes the effect.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "src/visual/TweenCallbackHelper.h"
#include "src/visual/TweenCleaner.h"

using TavroUtils::Visual::TweenCallbackHelper;
using TavroUtils::Visual::TweenCleaner;
using ::testing::ElementsAre;

namespace {

class AuthoredTween : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{
        std::filesystem::path(TAVRO_TEST_DIR) / "src/visual/fixtures/content", 1}};
    eng::LogCapture log;
    std::vector<std::string> seen;

    // A fatal failure here keeps the test body from running, so the bodies can use what findObject
    // returns without a null check.
    void SetUp() override { ASSERT_TRUE(engine.loadSceneNow("Poof")); }
    // Tags an entry with the current frame, so that comparing one list checks what was called, in
    // which order and in which frame.
    std::string frame() const { return "@" + std::to_string(eng::frameCount()); }
};

TEST_F(AuthoredTween, TheFadesCompletionDispatchesAndTheCleanerRemovesTheEffect) {
    // A Ref turns false once its object is removed, so it can still be asked after the last step,
    // where a plain reference would dangle.
    eng::Ref<eng::Object> poof(engine.findObject("Poof"));
    auto& helper = *engine.findObject("Listener")->getComponent<TweenCallbackHelper>();
    // The listeners are added before the first step, while the fade has not yet started, so no
    // dispatch can be missed.
    helper.TweenEventString.add([&](const std::string& s) { seen.push_back(s + frame()); });
    helper.TweenEventObject.add([&](eng::Object& o) { seen.push_back(o.name() + frame()); });
    poof->getComponent<TweenCleaner>()->Done.add(
        [&](eng::Object& o) { seen.push_back("done " + o.name() + frame()); });
    // Started on frame 1, the 0.3 s fade advances from frame 2 and ends on frame 4.
    for (int i = 0; i < 3; ++i) engine.step(0.1f);
    EXPECT_TRUE(seen.empty());
    // Frames 2 and 3 have advanced the fade by 0.2 s of its 0.3 s, which leaves an alpha of 1 -
    // 0.2 / 0.3 = 1/3.
    EXPECT_NEAR(poof->getComponent<eng::SpriteRenderer>()->color().a, 1 / 3.0f, 1e-3);
    engine.step(0.1f);
    // All three arrive in the frame in which the fade ends, the helper's dispatches before the
    // cleaner's. The object dispatched is the effect "Poof", not the helper's own object
    // "Listener", and it still exists when the cleaner's listener reads its name.
    EXPECT_THAT(seen, ElementsAre("faded@4", "Poof@4", "done Poof@4"));
    EXPECT_FALSE(poof) << "removed at the end of the frame its fade ended in";
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

TEST(TweenCallbackHelperByName, EachDispatchIsReachableWithItsArgument) {
    eng::Engine engine;
    auto& helper = engine.createObject("Helper").addComponent<TweenCallbackHelper>();
    auto& other = engine.createObject("Other");
    std::vector<std::string> seen;
    helper.TweenEventObject.add([&](eng::Object& o) { seen.push_back(o.name()); });
    helper.TweenEventString.add([&](const std::string& s) { seen.push_back("text " + s); });
    helper.TweenEventTarget.add([&](TweenCallbackHelper&) { seen.push_back("self"); });
    helper.invoke("dispatchWithObject", 0, other);
    // An empty reference makes the helper dispatch its own object, which is why the second
    // expected entry is "Helper".
    helper.invoke("dispatchWithObject", 0, eng::Ref<eng::Object>());
    helper.invoke("dispatchWithString", 0, "go");
    helper.invoke("dispatchWithCurrent", 0);
    engine.step(0.02f);
    // All four calls were made with a delay of 0, and they must arrive in the order in which they
    // were made.
    EXPECT_THAT(seen, ElementsAre("Other", "Helper", "text go", "self"));
}

}  // namespace
