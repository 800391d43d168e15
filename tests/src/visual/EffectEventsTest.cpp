/*
 * Checks how listeners learn that a particle effect is over, and how TweenCallbackHelper passes on
 * its events. The fixture builds one short effect per test, steps the engine by 0.05 s a frame and
 * records the frame of each announcement, so a test can check both how often and when the end was
 * told. The component that watches the effect is a template argument, so the same set-up serves
 * the plain event and the cleaner that removes its object. The last test needs no particles and
 * calls the helper both directly and by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "src/events/ParticleSystemEvent.h"
#include "src/visual/ParticleSystemCleaner.h"
#include "src/visual/TweenCallbackHelper.h"

using TavroUtils::Events::ParticleSystemEvent;
using TavroUtils::Visual::ParticleSystemCleaner;
using TavroUtils::Visual::TweenCallbackHelper;

namespace {

class EffectTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 5}};
    eng::Object& object = engine.createObject("FX");
    eng::ParticleSystem* fx = nullptr;
    std::vector<std::uint64_t> doneFrames;

    template <class T>
    T& effect(float duration, float lifetime, bool playOnAwake = true) {
        // The object stays inactive until the settings are made and the listener is added, so that
        // the components wake with playOnAwake and the times already in place.
        object.setActive(false);
        fx = &object.addComponent<eng::ParticleSystem>();
        fx->duration = duration;
        fx->startLifetime = lifetime;
        fx->rateOverTime = 10;
        fx->playOnAwake = playOnAwake;
        T& e = object.addComponent<T>();
        e.ParticleSystemDone.add(
            [this](ParticleSystemEvent&) { doneFrames.push_back(eng::frameCount()); });
        object.setActive(true);
        return e;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.05f);
    }
};

TEST_F(EffectTest, AnEffectIsAnnouncedOnceWhenItHasDiedOut) {
    effect<ParticleSystemEvent>(1.0f, 0.2f);
    steps(23);  // 1.15 s: emission ended at 1 s, the last particles still live
    EXPECT_TRUE(doneFrames.empty());
    steps(20);
    ASSERT_EQ(doneFrames.size(), 1u);
    // Emission stops at 1 s and a particle lives 0.2 s, so the last can die at about 1.2 s, which
    // is frame 24 at 0.05 s a frame. The range leaves two frames for the moment of the last
    // emission and for noticing the end.
    EXPECT_GE(doneFrames[0], 24u);
    EXPECT_LE(doneFrames[0], 26u);
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(EffectTest, AnEffectWaitingToBePlayedIsAnnouncedOnlyAfterItWasPlayed) {
    effect<ParticleSystemEvent>(0.2f, 0.1f, false);
    // One second is far longer than the 0.3 s this effect needs, so the silence shows that a
    // system not yet played is not mistaken for one that has died out.
    steps(20);
    EXPECT_TRUE(doneFrames.empty());
    fx->play();
    steps(20);
    EXPECT_EQ(doneFrames.size(), 1u);
}

TEST_F(EffectTest, ATimeLimitStopsAndAnnouncesTheEffect) {
    auto& e = effect<ParticleSystemEvent>(5.0f, 1.0f);
    e.maxLifeTime = 0.5f;
    // Ten frames reach 0.5 s of game time but only 0.45 s since the run was first seen, so the
    // limit is not yet met.
    steps(10);
    EXPECT_TRUE(doneFrames.empty());
    steps(1);  // 0.55 s: half a second after the run was first seen, at 0.05 s
    ASSERT_EQ(doneFrames.size(), 1u);
    EXPECT_EQ(doneFrames[0], 11u);
    EXPECT_TRUE(fx->isStopped());
    EXPECT_TRUE(fx->isAlive()) << "its particles fade out";
    // While they fade the effect counts as alive again, so the end is announced anew:
    // listeners that must act once guard themselves.
    steps(1);
    EXPECT_EQ(doneFrames.size(), 2u);
}

TEST_F(EffectTest, ResetEventDropsTheListeners) {
    auto& e = effect<ParticleSystemEvent>(0.2f, 0.1f);
    // This also drops the listener that effect() added, so doneFrames stays empty although the
    // effect runs to its end within the second that follows.
    e.ResetEvent();
    steps(20);
    EXPECT_TRUE(doneFrames.empty());
}

TEST_F(EffectTest, ACleanerRemovesItsObjectAtTheEndOfTheFrameAfterItsListeners) {
    eng::Ref<eng::Object> ref(object);
    auto& cleaner = effect<ParticleSystemCleaner>(0.2f, 0.1f);
    cleaner.ResetEvent();  // its own handler comes back; the test's listener is gone
    bool objectStillThereForListener = false;
    // Added after the reset, or it would be dropped too. It must find the object alive even though
    // the cleaner's own handler is already in place, because the removal waits for the end of the
    // frame.
    cleaner.ParticleSystemDone.add(
        [&](ParticleSystemEvent& s) { objectStillThereForListener = s.object().isAlive(); });
    // Stops in the frame that removes the object; the 20 frames only bound the wait if that does
    // not happen.
    for (int i = 0; i < 20 && ref; ++i) steps(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(objectStillThereForListener);
    EXPECT_TRUE(doneFrames.empty());
}

TEST(TweenCallbackHelperTest, DispatchesTypedEventsAndFallsBackToItsObject) {
    eng::Engine engine;
    auto& helper = engine.createObject("Helper").addComponent<TweenCallbackHelper>();
    auto& other = engine.createObject("Other");
    std::vector<std::string> seen;
    helper.TweenEventObject.add([&](eng::Object& o) { seen.push_back(o.name()); });
    helper.TweenEventString.add([&](const std::string& s) { seen.push_back("text " + s); });
    helper.TweenEventTarget.add(
        [&](TweenCallbackHelper& h) { seen.push_back("self " + h.object().name()); });
    eng::Ref<eng::Object> target(other);
    helper.dispatchWithObject(target);
    engine.destroy(other);
    // The step lets the destruction take effect, so that target is an empty reference in the next
    // call and the helper falls back to its own object.
    engine.step(0.02f);
    helper.dispatchWithObject(target);
    helper.dispatchWithString("go");
    helper.invoke("dispatchWithCurrent", 0);  // as an animation step or a timed call would
    engine.step(0.02f);
    EXPECT_THAT(seen, ::testing::ElementsAre("Other", "Helper", "text go", "self Helper"));
}

}  // namespace
