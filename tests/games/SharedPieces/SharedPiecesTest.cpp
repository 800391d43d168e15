// The pieces every game copies from content/templates: copies that work on their own, and
// effects that remove themselves.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "src/gameutil/LifeHUD.h"
#include "src/interface/GameCloseButton.h"
#include "src/visual/ObjectSequence.h"

namespace {

class SharedPiecesTest : public ::testing::Test {
protected:
    // The copy belongs to the engine, so the returned reference is good just as long as the object
    // lives.
    eng::Object& copy(const std::string& path, eng::Vec3 at = {}) {
        return engine.instantiate(engine.loadTemplate(path), at);
    }
    void run(float seconds) {
        // Time moves in whole steps of 0.02 s, so a span that is not a multiple is rounded up:
        // 0.03 s takes two steps.
        for (float t = 0; t < seconds; t += 0.02f) engine.step(0.02f);
    }

    eng::Engine engine{[] {
        eng::EngineOptions o;
        o.contentRoot = TAVRO_SOURCE_DIR "/content";
        return o;
    }()};
};

TEST_F(SharedPiecesTest, EffectsRemoveThemselvesOnceTheirParticlesAreGone) {
    for (const char* effect : {"templates/effects/StarBurst.json", "templates/effects/Puff.json"}) {
        SCOPED_TRACE(effect);
        // The Ref turns false once the object is destroyed. A plain reference would dangle after
        // the effect removes itself, and the last check could not be made.
        eng::Ref<eng::Object> fx = copy(effect, {2, 1, 0});
        // One step lets the effect emit before its particles are counted.
        engine.step(0.02f);
        ASSERT_TRUE(fx);
        EXPECT_GT(fx->getComponent<eng::ParticleSystem>()->particleCount(), 0);
        run(3);
        EXPECT_FALSE(fx) << "the effect is still there after its particles died";
    }
}

TEST_F(SharedPiecesTest, EachCopyOfTheHeartsLosesItsOwnHearts) {
    auto* first = copy("templates/Hearts.json").getComponent<TavroUtils::GameUtil::LifeHUD>();
    auto* second = copy("templates/Hearts.json").getComponent<TavroUtils::GameUtil::LifeHUD>();
    engine.step(0.02f);
    ASSERT_EQ(first->hearts.size(), 3u);
    // The call returns the hearts left, 2 of 3, and the last heart goes first, hence index 2
    // below.
    EXPECT_EQ(first->decreaseLifes(), 2);
    EXPECT_FALSE(first->hearts[2]->enabled());
    EXPECT_TRUE(second->hearts[2]->enabled()) << "the copies share their hearts";
    // The heart's topmost object must be this very copy. A reference still pointing into the
    // template or the other copy would fail here.
    EXPECT_EQ(&first->hearts[2]->object().root(), &first->object());
}

TEST_F(SharedPiecesTest, DigitDisplaysShowOneDigitAtATime) {
    auto* display =
        copy("templates/DigitDisplay.json").getComponent<TavroUtils::Visual::ObjectSequence>();
    ASSERT_EQ(display->children.size(), 10u);
    // Choosing 7 must switch child 7 on and the other nine off, so the loop checks all ten and not
    // just the chosen one.
    display->setCurrentChildIndex(7u);
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(display->children[static_cast<std::size_t>(d)]->name(), std::to_string(d));
        EXPECT_EQ(display->children[static_cast<std::size_t>(d)]->activeSelf(), d == 7);
    }
}

TEST_F(SharedPiecesTest, ThePadHasTenLargeRoundKeysInDigitOrder) {
    eng::Object& pad = copy("templates/DigitPad.json");
    ASSERT_EQ(pad.childCount(), 10);
    // The child's position is its digit, so keys in another order fail on the name.
    for (int d = 0; d < 10; ++d) {
        eng::Object* key = pad.child(d);
        EXPECT_EQ(key->name(), "Key" + std::to_string(d));
        auto* collider = key->getComponent<eng::CircleCollider2D>();
        ASSERT_NE(collider, nullptr);
        // A key a child presses is at least 1.8 units (2 cm on a 10-inch tablet, where the
        // 19.2 units of the picture's width fill 21.5 cm) across.
        EXPECT_GE(collider->radius() * 2, 1.8f);
        EXPECT_NE(key->find("Face"), nullptr);
    }
}

}  // namespace
