/*
 * Follows a real loading screen through the navigator's scene change: it fades in, blocks the
 * pointer, lets the load happen, fades out and removes itself. The tests advance time in fixed
 * steps and read captureEvents() to see whether the pointer is blocked. A block held by someone
 * else has to survive the loading screen's release of its own.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "interface_test_support.h"
#include "src/events/MouseEventProccessor.h"
#include "src/interface/LoadingScreen.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/data/SaveDataManager.h"

using namespace TavroUtils::Interface;
using TavroUtils::Events::MouseEventProccessor;
using ::testing::IsSupersetOf;

namespace {

class LoadingScreenTest : public InterfaceTesting::FlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Book"));
        Navigation::Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(
            engine.loadTemplate("templates/LoadingScreen.json"));
        log.clear();
    }
    // Steps 0.05 s frames until the navigator is idle; returns the seconds it took.
    float loadUntilIdle() {
        float t = 0;
        // The 5 s limit ends the loop if the navigator never becomes idle; the callers' checks
        // then fail.
        while (Navigation::Navigator::getInstance().isLoading() && t < 5) {
            engine.step(0.05f);
            t += 0.05f;
        }
        return t;
    }
};

TEST_F(LoadingScreenTest, FadesInBlocksThePointerLoadsFadesOutAndRemovesItself) {
    ASSERT_TRUE(Navigation::Navigator::getInstance().LoadLevel("cap1game1"));
    eng::Object* screen = engine.findObject("Loading");
    ASSERT_NE(screen, nullptr);
    auto* bg = screen->find("Bg")->getComponent<eng::SpriteRenderer>();
    EXPECT_FLOAT_EQ(bg->color().a, 0) << "starts clear";
    EXPECT_FALSE(MouseEventProccessor::Instance().captureEvents());
    // Five steps of 0.05 s make 0.25 s, half of the 0.5 s fade, hence the alpha of 0.5.
    for (int i = 0; i < 5; ++i) engine.step(0.05f);
    EXPECT_NEAR(bg->color().a, 0.5, 1e-3) << "halfway in";
    // Adds the 0.25 s already stepped above to the time the rest takes.
    const float took = 0.25f + loadUntilIdle();
    EXPECT_GE(took, 1.0f) << "two fades of 0.5 s";
    EXPECT_EQ(engine.activeSceneName(), "cap1game1");
    EXPECT_TRUE(MouseEventProccessor::Instance().captureEvents());
    EXPECT_THAT(log.texts(eng::LogLevel::Info),
                IsSupersetOf({"Loading:cap1game1", "Re-enabled mouse", "Sent Fade Done 0",
                              "Destroyed loading screen"}));
    // The object is looked for one step after the navigator has become idle, when its removal has
    // taken effect.
    engine.step(0.05f);
    EXPECT_EQ(engine.findObject("Loading"), nullptr);
}

TEST_F(LoadingScreenTest, ABlockTheNewSceneTookOutlivesTheLoadingScreensOwn) {
    // Steps until the scene the load brings in is in place.
    auto untilReplaced = [this] {
        // The reference turns empty when the old scene's object is destroyed. The scene's name
        // would not do: in the second round Interface is both the old scene and the new one.
        eng::Ref<eng::Object> old(engine.findObject("Screen_" + engine.activeSceneName()));
        for (int i = 0; i < 100 && old; ++i) engine.step(0.05f);
    };
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline storage" : "streaming");
        Data::SaveDataManager::getInstance().setOfflineVideoStorage(offline);
        Navigation::Navigator::getInstance().LoadLevel("Interface");
        untilReplaced();
        ASSERT_EQ(engine.activeSceneName(), "Interface");
        // Taken while the loading screen still holds its own block, so the two overlap.
        eng::InputBlock box = eng::Input::of(engine).block("message box");
        loadUntilIdle();
        EXPECT_FALSE(MouseEventProccessor::Instance().captureEvents());
        // Only the loading screen's reason may be gone; the pointer comes back with box.release()
        // and no sooner.
        EXPECT_THAT(eng::Input::of(engine).blockReasons(), ::testing::ElementsAre("message box"));
        box.release();
        EXPECT_TRUE(MouseEventProccessor::Instance().captureEvents());
    }
}

}  // namespace
