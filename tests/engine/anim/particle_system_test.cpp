/*
 * Runs a particle system through its life in steps of 0.05 s and checks its particle count and its
 * playing, paused, stopped and alive states. The fixture emits 20 particles a second, which is one
 * a step, for 1 s, and a particle lives 0.5 s or ten steps. Stopped and alive are separate
 * questions: a stopped system can still have particles to finish.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"

namespace {

class ParticleTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 3}};
    eng::Object& object = engine.createObject("FX");
    eng::ParticleSystem* fx = nullptr;
    void SetUp() override {
        // Inactive while it is configured, because activation starts a run unless playOnAwake is
        // off.
        object.setActive(false);
        fx = &object.addComponent<eng::ParticleSystem>();
        fx->rateOverTime = 20;
        fx->duration = 1;
        fx->startLifetime = 0.5f;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.05f);
    }
};

TEST_F(ParticleTest, EmitsForItsDurationThenLivesUntilTheLastParticleIsGone) {
    fx->bursts = {{0.5f, 7}};
    object.setActive(true);
    EXPECT_TRUE(fx->isPlaying());
    steps(10);  // 0.5 s: 10 emitted at 20 a second, the burst of 7, some already died
    EXPECT_GT(fx->particleCount(), 7);
    steps(10);  // 1 s: emission over
    EXPECT_TRUE(fx->isAlive());
    EXPECT_TRUE(fx->isPlaying()) << "a run stays playing while its particles live";
    steps(10);  // 1.5 s: all dead
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isAlive());
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinishAndPauseFreezes) {
    object.setActive(true);
    steps(6);
    const int live = fx->particleCount();
    ASSERT_GT(live, 0);
    fx->pause();
    // A whole second, twice a particle's lifetime, so an unchanged count shows that ageing stopped
    // as well as emission.
    steps(20);
    EXPECT_EQ(fx->particleCount(), live);
    EXPECT_TRUE(fx->isPaused());
    fx->play();  // resumes
    fx->stop();
    EXPECT_TRUE(fx->isStopped());
    EXPECT_TRUE(fx->isAlive());
    // 0.55 s, just over the 0.5 s that the youngest particle had left at most.
    steps(11);
    EXPECT_FALSE(fx->isAlive());
    fx->play();
    steps(2);
    EXPECT_GT(fx->particleCount(), 0);
    // Unlike stop, this removes the live particles at once, without a step.
    fx->clear();
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleTest, WaitsToBePlayedWhenItDoesNotPlayOnAwake) {
    fx->playOnAwake = false;
    object.setActive(true);
    steps(5);
    EXPECT_FALSE(fx->isAlive());
    fx->play();
    steps(2);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_GT(fx->particleCount(), 0);
}

}  // namespace
