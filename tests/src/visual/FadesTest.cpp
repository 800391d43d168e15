#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "src/visual/FadeScreen/FadeScreen.h"
#include "src/visual/TweenCleaner.h"

using namespace TavroUtils::Visual::FadeScreen;
using ::testing::ElementsAre;

namespace {

class FadeTest : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::LogCapture log;
    std::vector<std::string> events;

    FadeScreen& screen(FadeState initial) {
        FadeScreen& s = FadeScreen::CreateFadeScreen(initial, "Foreground4");
        s.FadeEvent.add([this](FadeScreen&, FadeState state) {
            // The state's numeric value is the index, so the names must stay in the order of
            // FadeState, and a new state needs a name here.
            static const char* names[] = {"VISIBLE", "INVISIBLE", "IN_TRANSITION"};
            char at[16];
            std::snprintf(at, sizeof at, "%.2f", eng::time());
            events.push_back(std::string(names[static_cast<int>(state)]) + "@" + at);
        });
        return s;
    }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest frame: the float quotient can fall just short of a
        // whole number, and plain truncation would then lose a frame. For example, 3.2 s gives 64
        // frames.
        for (int i = 0; i < static_cast<int>(s / 0.05f + 0.5f); ++i) engine.step(0.05f);
    }
    eng::Color cover(FadeScreen& s) {
        return s.object().getComponent<eng::SpriteRenderer>()->color();
    }
};

TEST_F(FadeTest, FadeInAnnouncesAtOnceAndIsVisibleWhenItEnds) {
    FadeScreen& s = screen(FadeState::INVISIBLE);
    engine.step(0.05f);
    EXPECT_FALSE(s.object().activeSelf());
    s.FadeIn(0.5f);
    EXPECT_THAT(events, ElementsAre("IN_TRANSITION@0.05"));
    // The second request is refused, not queued: the events below show only the first fade, ending
    // on time at 0.05 + 0.5 = 0.55 s.
    s.FadeOut(1);
    EXPECT_TRUE(
        log.contains(eng::LogLevel::Warning,
                     "Cannot start new fade operation because one is already in progress!"));
    seconds(0.5f);
    EXPECT_THAT(events, ElementsAre("IN_TRANSITION@0.05", "VISIBLE@0.55"));
    EXPECT_EQ(cover(s), (eng::Color{0, 0, 0, 1}));
    EXPECT_EQ(s.CurrentState(), FadeState::VISIBLE);
}

TEST_F(FadeTest, FadeInOutHoldsThenFadesOutAndHides) {
    FadeScreen& s = screen(FadeState::INVISIBLE);
    s.FadeInOut(0.5f, 2);
    // Fading in takes 0.5 s, the hold 2 s and fading out another 0.5 s, 3 s in all; the remaining
    // 0.2 s shows that nothing follows.
    seconds(3.2f);
    EXPECT_THAT(events, ElementsAre("IN_TRANSITION@0.00", "VISIBLE@0.50", "IN_TRANSITION@2.50",
                                    "INVISIBLE@3.00"));
    EXPECT_FALSE(s.object().activeSelf());
}

TEST_F(FadeTest, AScreenMadeVisibleIsBlackFromItsFirstFrame) {
    FadeScreen& visible = screen(FadeState::VISIBLE);
    engine.step(0.05f);
    EXPECT_EQ(cover(visible), (eng::Color{0, 0, 0, 1}));
    EXPECT_TRUE(visible.object().activeSelf());
    EXPECT_EQ(visible.object().getComponent<eng::SpriteRenderer>()->sortingLayerName(),
              "Foreground4");
}

TEST(TweenCleanerTest, RemovesItsObjectAtTheEndOfTheFrameOfDone) {
    eng::Engine engine;
    eng::Object& effect = engine.createObject("Puff");
    auto& cleaner = effect.addComponent<TavroUtils::Visual::TweenCleaner>();
    eng::Ref<eng::Object> ref(effect);
    bool heard = false;
    // Reads the reference inside the event, which shows that the object outlives its listeners and
    // goes only when the frame ends.
    cleaner.Done.add([&](eng::Object&) { heard = ref.get() != nullptr; });
    cleaner.invoke("dispatchEvent", 0);  // as a tween's completion would
    engine.step(0.02f);
    EXPECT_TRUE(heard);
    EXPECT_FALSE(ref);
}

}  // namespace
