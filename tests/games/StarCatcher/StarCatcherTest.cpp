// Star catcher (cap6game8), the bonus game built on the rocket character: its scene and
// bound buttons, the rocket's moves from the arrows and the jump button, catching stars,
// and the win.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "games/StarCatcher/StarCatcher.h"
#include "src/events/ClickCalls.h"
#include "src/interface/ProgressRow.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap6game8::StarCatcher;
using Outcome = tavro_test::GameFixture::Outcome;

// Plays cap6game8 through the shared GameFixture and reads the game component directly. Input goes
// through the hand, as a child's would, and the rocket is placed by hand only to line it up under
// a star.
class StarCatcherTest : public tavro_test::GameFixture {
protected:
    StarCatcherTest() : GameFixture("cap6game8") {}

    void SetUp() override {
        // A fatal failure in the base set-up ends this one too, so the game component is not
        // looked up in a scene that failed to load.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        g = &game<StarCatcher>();
        run(0.5f);  // settled on the grass
    }
    float x() { return g->rocket->transform().position().x; }
    float y() { return g->rocket->transform().position().y; }
    // Changes the rocket's x alone and keeps its height, so the jump that follows goes straight up
    // at the star. The short run lets the game take in the new place before the button is tapped.
    void standUnder(const eng::Object& star) {
        g->rocket->transform().setPosition({star.transform().position().x, y(), 0});
        run(0.1f);
    }

    StarCatcher* g = nullptr;
};

TEST_F(StarCatcherTest, TheRocketArrowsAndJumpButtonAreBoundAndEveryStarIsWithinReach) {
    ASSERT_TRUE(g->rocket);
    ASSERT_TRUE(g->rocket->leftArrow && g->rocket->rightArrow);
    ASSERT_NE(g->rocket->body.get(), nullptr);
    eng::Object* jump = engine().findObject("Controls/JumpButton");
    ASSERT_NE(jump, nullptr);
    auto* calls = jump->getComponent<TavroUtils::Events::ClickCalls>();
    ASSERT_NE(calls, nullptr);
    // The size is asserted before the first call is read, so a button with nothing bound fails
    // here and is not indexed out of range.
    ASSERT_EQ(calls->onClick.size(), 1u);
    EXPECT_EQ(calls->onClick[0].method, "addJump");
    EXPECT_EQ(calls->onClick[0].target.get(), &g->rocket->object());
    ASSERT_FALSE(g->stars.empty());
    for (const auto& star : g->stars) {
        const auto* trigger = star->getComponent<eng::Collider2D>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        // The star's x must lie in the rocket's own range, ends included, because standUnder puts
        // the rocket at exactly that x.
        const float sx = star->transform().position().x;
        EXPECT_GE(sx, g->rocket->minX);
        EXPECT_LE(sx, g->rocket->maxX) << star->name() << " is above the rocket's path";
    }
    // Each button is checked on both axes. Its centre must be higher than -2.95 (-5.4 + 1.5 +
    // 0.95), and more than 0.6 outside the rocket's range on either side.
    for (const auto& button : g->buttons) {
        // Nothing to press along the bottom edge: the buttons stand above the lowest 1.5 units.
        EXPECT_GT(button->transform().position().y - 0.95f, -5.4f + 1.5f) << button->name();
        const float bx = button->transform().position().x;
        EXPECT_TRUE(bx < g->rocket->minX - 0.6f || bx > g->rocket->maxX + 0.6f)
            << button->name() << " is out of the rocket's way";
    }
}

TEST_F(StarCatcherTest, HoldingAnArrowMovesTheRocketUntilItIsLetGo) {
    const float start = x();
    const eng::Vec2 right = tavro_test::GameHand::pointOf(*g->rocket->rightArrow);
    hand().move(right);
    // The finger stays down through the whole run, since holding is what is tested; a tap would
    // lift it at once.
    hand().down(right);
    hand().run(0.5f);
    hand().up(right);
    // One frame after the lift lets the release take effect before the resting place is read.
    hand().frame();
    EXPECT_NEAR(x() - start, 2.0f, 0.2f) << "4 units a second for half a second";
    const float stopped = x();
    run(0.5f);
    EXPECT_FLOAT_EQ(x(), stopped);
}

TEST_F(StarCatcherTest, TheJumpButtonSendsTheRocketUpAndItLandsAgain) {
    const float ground = y();
    tap("Controls/JumpButton");
    run(0.3f);
    EXPECT_GT(y(), ground + 2) << "the button is bound to the rocket's jump";
    run(2);
    // After 2.3 seconds in all the rocket must be back within 0.05 of the height it started from.
    EXPECT_NEAR(y(), ground, 0.05f);
}

TEST_F(StarCatcherTest, AJumpUnderAStarCatchesItAndFillsAStepOfTheProgressRow) {
    eng::Object& star = *g->stars.front();
    standUnder(star);
    tap("Controls/JumpButton");
    run(1.5f);
    EXPECT_FALSE(star.activeSelf());
    EXPECT_EQ(g->caught, 1);
    const auto* row = engine().findObjectOfType<TavroUtils::Interface::ProgressRow>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->done(), 1);
    EXPECT_EQ(row->total(), static_cast<int>(g->stars.size()));
    // One caught star of several must not end the game.
    EXPECT_EQ(outcome(), Outcome::Playing);
}

TEST_F(StarCatcherTest, CatchingTheLastStarWinsAMomentLater) {
    for (const auto& star : g->stars) {
        standUnder(*star);
        tap("Controls/JumpButton");
        run(1.5f);
        // A missed star stops the test here under its own name, before the total is compared.
        ASSERT_FALSE(star->activeSelf()) << star->name();
    }
    EXPECT_EQ(g->caught, static_cast<int>(g->stars.size()));
    EXPECT_FALSE(g->rocket->canMove);
    // The win comes WIN_DELAY after the last catch, so the outcome is read after that time has
    // run.
    run(StarCatcher::WIN_DELAY);
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_TRUE(requestedOutro().ends_with("g.mp4")) << requestedOutro();
}

}  // namespace
