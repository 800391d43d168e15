// Meteor merging, played on its own scene: where meteors appear and drift, the sorting
// order a new one takes, selecting and pairing by taps, merging into the next kind, the
// last kind falling into the bar, winning, losing with a full screen, and a pair in
// flight that cannot be tapped again.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/template_ref.h"
#include "engine/physics/circle_collider2d.h"
#include "games/MeteoritUniter/MeteorMouseEvent.h"
#include "games/MeteoritUniter/MeteoritUniter.h"
#include "tests/games/play/Winners.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap4game2::Meteor;
using Games::cap4game2::MeteoritUniter;
using Outcome = tavro_test::GameFixture::Outcome;

// Runs the real scene and reads the game's own state. A test either lets the game play as it
// opens, or calls quiet() and then place() to lay out known meteors, taps them and advances frames
// until the merge shows in `meteorsOnScreen`. The order matters: quiet() destroys whatever is on
// screen, so it must come before the first place(). The references place() gives are plain ones
// and dangle once a merge has destroyed the meteor; tests that look at a meteor after a merge it
// might not survive hold an eng::Ref.
class MeteoritUniterTest : public tavro_test::GameFixture {
protected:
    // The default seed is fixed, so the random places and delays repeat from run to run; the
    // seeded suite below passes its own.
    explicit MeteoritUniterTest(std::uint64_t seed = 20240611)
        : GameFixture("cap4game2", Content::SceneOnly, seed) {}

    void SetUp() override {
        // A fatal failure leaves just the function it happens in, so without this macro SetUp()
        // would go on to fetch the game from a scene that failed to load.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        game = &GameFixture::game<MeteoritUniter>();
    }

    // No meteor on screen and none to come, so that a test places its own.
    void quiet() {
        // The pending spawn goes first, or a meteor of the game's own could join the test's layout
        // later and upset its counts.
        game->cancelInvoke("spawnMeteor");
        // The walk marks objects for destruction and leaves the list as it is; the list is emptied
        // afterwards, so the loop's iterators stay valid.
        for (const auto& meteor : game->meteorsOnScreen) engine().destroy(meteor->object());
        game->meteorsOnScreen.clear();
        frame();
    }
    // A meteor of `kind` placed by the game, still for the test: its drift is stopped.
    Meteor& place(int kind, eng::Vec3 at) {
        Meteor* meteor = game->placeMeteor(kind, at);
        EXPECT_NE(meteor, nullptr);
        // Left drifting, the meteor would leave `at`, and the flight times and midpoints that
        // tests work out from their given places would no longer hold.
        eng::tween::kill(meteor->object());
        return *meteor;
    }
    std::size_t onScreen() const { return game->meteorsOnScreen.size(); }
    // The bar grows by its vertical scale: after one of `toCollect` falls it stands at 1 /
    // toCollect.
    float barShare() const { return game->bar->transform().localScale().y; }
    // Kinds are indices into the templates, so with four templates the last kind is 3.
    int lastKind() const { return static_cast<int>(game->meteorTemplates.size()) - 1; }
    // The newest copy of the last kind, which falls and is not on screen.
    eng::Object* falling() {
        // Every root is visited and a later match replaces an earlier one, which gives the newest
        // copy as long as new roots are listed last. Null means that none is falling, and tests
        // wait for that to see the end of a fall.
        eng::Object* found = nullptr;
        for (eng::Object* root : engine().rootObjects())
            if (auto* m = root->getComponent<Meteor>(); m && m->meteorType == lastKind())
                found = root;
        return found;
    }

    MeteoritUniter* game = nullptr;
};

TEST_F(MeteoritUniterTest, TheLowestFreeSortingOrderFillsTheFirstGap) {
    struct Case {
        std::vector<int> orders;
        int lowest;
    };
    // With 0, 1 and 3 taken the gap is 2; with 0, 1 and 2 there is no gap, so the next number, 3,
    // is used; an empty screen gives 0. The last case has the same orders as the first in another
    // sequence, to show that the meteors' places in the list do not matter.
    const Case cases[] = {{{0, 1, 3}, 2}, {{0, 1, 2}, 3}, {{}, 0}, {{1, 2}, 0}, {{3, 0, 1}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.orders));
        // Each case starts from an empty screen, or the orders of the case before would fill its
        // gaps.
        quiet();
        // The meteors stand 2 units apart from x = -6, and whatever order placing gave them is
        // overwritten.
        for (std::size_t i = 0; i < c.orders.size(); ++i)
            place(0, {-6.0f + 2.0f * static_cast<float>(i), 0, 0}).setSortOder(c.orders[i]);
        EXPECT_EQ(game->getLowestSortingOrder(), c.lowest);
    }
}

TEST_F(MeteoritUniterTest, APlaceCloserThanTheMinimumToAMeteorOrItsDestinationIsRefused) {
    quiet();
    Meteor& still = place(0, {0, 0, 0});
    // The destination is written directly while the meteor stays at rest, which gives two separate
    // points, (0, 0) and (3, 0), that a new place must keep clear of.
    still.movingTo = {3, 0, 0};
    struct Case {
        eng::Vec3 at;
        bool good;
    };
    // The pairs 0.44 and 0.46 close in on the minimum distance from both sides, once at the meteor
    // and once at its destination. The point (1.5, 0) is 1.5 from each end and is accepted: the
    // path between them is not guarded, just its two ends.
    const Case cases[] = {{{0.44f, 0, 0}, false}, {{0.46f, 0, 0}, true}, {{3, 0.44f, 0}, false},
                          {{3, 0.46f, 0}, true},  {{1.5f, 0, 0}, true},  {{0, -0.3f, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(game->isGoodLocation(c.at, nullptr), c.good) << c.at.x << ", " << c.at.y;
    // The point is 0.1 from the meteor and would be refused without the second argument, which
    // lets a meteor choose its own next destination near itself.
    EXPECT_TRUE(game->isGoodLocation({0.1f, 0, 0}, &still)) << "the meteor itself is excepted";
}

class MeteoritUniterSeeds : public MeteoritUniterTest,
                            public ::testing::WithParamInterface<std::uint64_t> {
protected:
    // GetParam() can be read this early because googletest sets the parameter before it constructs
    // the fixture.
    MeteoritUniterSeeds() : MeteoritUniterTest(GetParam()) {}
};

// Left alone, the game spawns small meteors, each placed and each sent clear of the
// others, until forty are on screen and the next one is due. (Spawned ten times faster
// than in play, so that forty come soon.)
TEST_P(MeteoritUniterSeeds, MeteorsAppearAndDriftApartUntilAFullScreenLoses) {
    // The game checks distances when it chooses, and the test reads them at the end of the frame,
    // when the others have moved on. One STEP taken as a distance allows for a drift of one unit a
    // second over one frame.
    const float step = STEP;
    // After the pair shown at the start has joined, no meteor leaves the screen.
    run(MeteoritUniter::JOIN_SHOWN_AFTER + 1);
    // At no more than 0.6 s apart, forty meteors take about 24 s, far below the 400 s at which the
    // loop gives up.
    game->meteorSpawnIntervalMin = 0.3f;
    game->meteorSpawnIntervalMax = 0.6f;
    // Entry i holds the last destination seen for `meteorsOnScreen[i]`. The two lists stay in step
    // because new meteors are added at the back and, once the opening pair has joined, none is
    // taken out.
    std::vector<eng::Vec3> destinations;
    for (const auto& m : game->meteorsOnScreen) destinations.push_back(m->movingTo);
    std::set<int> kinds;
    const eng::Vec3 a = game->upperSpawnLimit->transform().position();
    const eng::Vec3 b = game->lowerSpawnLimit->transform().position();
    // The time limit keeps a game that never loses from hanging the test; the outcome check after
    // the loop then fails.
    while (outcome() == Outcome::Playing && engine().time().now() < 400) {
        frame();
        const auto& meteors = game->meteorsOnScreen;
        if (meteors.size() > destinations.size()) {
            const Meteor& fresh = *meteors.back();
            // The newest meteor is the last in the list, so the loop stops one short of it and
            // does not measure it against itself.
            for (std::size_t i = 0; i + 1 < meteors.size(); ++i) {
                ASSERT_GE(
                    (meteors[i]->transform().position() - fresh.transform().position()).length(),
                    MeteoritUniter::MIN_DISTANCE - step);
                ASSERT_GE((meteors[i]->movingTo - fresh.transform().position()).length(),
                          MeteoritUniter::MIN_DISTANCE - step);
            }
            destinations.push_back(fresh.movingTo);
        }
        for (std::size_t i = 0; i < meteors.size(); ++i) {
            const Meteor& m = *meteors[i];
            kinds.insert(m.meteorType);
            // The two limits are corner objects, and min and max make the check independent of
            // which corner lies left or lower.
            ASSERT_GE(m.movingTo.x, std::min(a.x, b.x));
            ASSERT_LE(m.movingTo.x, std::max(a.x, b.x));
            ASSERT_GE(m.movingTo.y, std::min(a.y, b.y));
            ASSERT_LE(m.movingTo.y, std::max(a.y, b.y));
            // Exact comparison is right here: the stored value is a copy, so a difference means
            // that this meteor has chosen a new destination since the last frame. Only then are
            // the distances checked, since others may drift nearer to it later.
            if (m.movingTo == destinations[i]) continue;
            destinations[i] = m.movingTo;
            for (std::size_t j = 0; j < meteors.size(); ++j) {
                if (j == i) continue;
                // The others move on by up to a frame's drift after the choice.
                ASSERT_GE((meteors[j]->transform().position() - m.movingTo).length(),
                          MeteoritUniter::MIN_DISTANCE - step);
                ASSERT_GE((meteors[j]->movingTo - m.movingTo).length(),
                          MeteoritUniter::MIN_DISTANCE - step);
            }
        }
    }
    EXPECT_EQ(outcome(), Outcome::Lost);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Screen is full!"), 1);
    // Forty are allowed to stand; the loss comes when another is due, so the count does not reach
    // 41.
    EXPECT_EQ(onScreen(), 40u);
    EXPECT_EQ(kinds, (std::set<int>{0, 1})) << "only the two smallest kinds appear by themselves";
    EXPECT_TRUE(requestedOutro().ends_with("b.mp4")) << requestedOutro();
}

INSTANTIATE_TEST_SUITE_P(Seeds, MeteoritUniterSeeds, ::testing::Values(1, 42, 2024, 77777));

TEST_F(MeteoritUniterTest, ANewMeteorComesEveryFewSecondsInTheScenesRange) {
    EXPECT_GE(game->meteorSpawnIntervalMin, 1.5f);
    EXPECT_LE(game->meteorSpawnIntervalMax, 6.0f);
    // A join takes a meteor off the screen and could hide a spawn in the same frame, as spawns are
    // noticed by a growing count.
    run(MeteoritUniter::JOIN_SHOWN_AFTER + 1);  // the shown pair has joined
    std::vector<double> spawns;
    // Nine spawns give eight gaps. The first one just starts the clock, because the wait before it
    // began at an unknown moment.
    while (spawns.size() < 9) {
        const std::size_t before = onScreen();
        frame();
        if (onScreen() > before) spawns.push_back(engine().time().now());
    }
    for (std::size_t i = 1; i < spawns.size(); ++i) {
        // A spawn is seen at the end of its frame, so a measured gap can be off by one STEP either
        // way.
        EXPECT_GE(spawns[i] - spawns[i - 1], game->meteorSpawnIntervalMin - STEP);
        EXPECT_LE(spawns[i] - spawns[i - 1], game->meteorSpawnIntervalMax + STEP);
    }
}

TEST_F(MeteoritUniterTest, TheGameOpensOnTwoEqualMeteorsThatJoinByThemselves) {
    ASSERT_TRUE(game->showJoin);
    // References of this kind turn false when their meteor is destroyed, which is how the test
    // sees the join further down.
    std::vector<eng::Ref<Meteor>> shown;
    for (const auto& m : game->meteorsOnScreen)
        if (m->meteorType == 0 && !m->Selectable()) shown.push_back(m);
    ASSERT_EQ(shown.size(), 2u) << "two of the smallest kind, not to be tapped";
    const eng::Vec3 at = shown[0]->transform().position();
    tap(shown[0]->object());
    EXPECT_FALSE(game->firstSelected) << "the shown pair is not the child's";
    // Stops a quarter of a second before the pair is due to move.
    run(MeteoritUniter::JOIN_SHOWN_AFTER - 0.25f);
    EXPECT_EQ(shown[0]->transform().position(), at) << "still, to be seen";
    const int whooshes = plays("whoosh");
    ASSERT_TRUE(hand().runUntil([&] { return !shown[0] && !shown[1]; }, 3)) << "they join";
    EXPECT_EQ(plays("whoosh"), whooshes + 1) << "with the sound of a pair";
    bool merged = false;
    for (const auto& m : game->meteorsOnScreen) merged = merged || m->meteorType == 1;
    EXPECT_TRUE(merged) << "into one of the next kind";
    // The opening join makes a meteor of kind 1, not of the last kind, so it adds nothing towards
    // the goal.
    EXPECT_EQ(game->collectedMeteors, 0);
}

TEST_F(MeteoritUniterTest, AWarningShowsBeforeTheScreenIsFullAndGoesWhenMeteorsJoin) {
    ASSERT_TRUE(game->fullWarning);
    ASSERT_GT(game->warnAt, 1);
    ASSERT_LT(game->warnAt, game->maxMeteorCount) << "it comes before the loss";
    quiet();
    EXPECT_FALSE(game->fullWarning->activeSelf());
    const eng::Vec3 a = game->upperSpawnLimit->transform().position();
    const eng::Vec3 b = game->lowerSpawnLimit->transform().position();
    const float left = std::min(a.x, b.x), top = std::max(a.y, b.y);
    std::vector<Meteor*> placed;
    // The grid has eight columns 1.2 apart: meteor 9, for example, goes to column 1 of row 1. No
    // frame passes between placing and checking, so the warning must follow the count within the
    // placing itself.
    for (int i = 0; i < game->warnAt; ++i) {
        EXPECT_FALSE(game->fullWarning->activeSelf()) << i << " meteors";
        placed.push_back(&place(0, {left + 1.2f * static_cast<float>(i % 8),
                                    top - 1.2f * static_cast<float>(i / 8), 0}));
    }
    EXPECT_TRUE(game->fullWarning->activeSelf()) << game->warnAt << " meteors";
    EXPECT_EQ(outcome(), Outcome::Playing);
    // The first two are neighbours 1.2 apart, so each has 0.6 to fly and they join well within the
    // 3 s allowed; the count then drops to warnAt - 1.
    tap(placed[0]->object());
    tap(placed[1]->object());
    ASSERT_TRUE(hand().runUntil([&] { return !game->fullWarning->activeSelf(); }, 3))
        << "one fewer after the join";
}

TEST_F(MeteoritUniterTest, APerfectGameLastsAboutTwoMinutes) {
    // The engine's clock is read, not the wall clock, so the length does not depend on how fast
    // the test machine runs.
    const double from = engine().time().now();
    tavro_test::winnerFor("cap4game2")(hand());
    ASSERT_EQ(outcome(), Outcome::Won);
    const double took = engine().time().now() - from;
    EXPECT_GE(took, 60) << "long enough to be a game";
    EXPECT_LE(took, 150) << "short enough for a six-year-old";
}

TEST_F(MeteoritUniterTest, TheSpawnRectangleHoldsFortyMeteorsKeptApart) {
    const eng::Vec3 a = game->upperSpawnLimit->transform().position();
    const eng::Vec3 b = game->lowerSpawnLimit->transform().position();
    const float step = MeteoritUniter::MIN_DISTANCE;
    // Both edges hold a meteor, hence the + 1: a side 2.5 steps long has places at 0, 1 and 2
    // steps, which is three.
    const auto across = std::floor(std::abs(a.x - b.x) / step) + 1;
    const auto down = std::floor(std::abs(a.y - b.y) / step) + 1;
    // Each meteor keeps two places (where it is and where it goes), and random draws need
    // room to spare: a grid of free places four times that.
    EXPECT_GE(across * down, 4.0f * 2 * static_cast<float>(game->maxMeteorCount));

    ASSERT_GE(game->meteorTemplates.size(), 3u);
    for (std::size_t kind = 0; kind < game->meteorTemplates.size(); ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const eng::Object* root = game->meteorTemplates[kind].root();
        ASSERT_NE(root, nullptr);
        const auto* meteor = root->getComponent<Meteor>();
        ASSERT_NE(meteor, nullptr);
        // The kind must equal its index, because lastKind() and the merges treat one as the other.
        EXPECT_EQ(meteor->meteorType, static_cast<int>(kind));
        EXPECT_TRUE(meteor->selectionIndicator);
        EXPECT_NE(root->getComponent<eng::SpriteRenderer>(), nullptr);
        const auto* collider = root->getComponent<eng::CircleCollider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_GE(2 * collider->radius(), 1.6f) << "about 2 cm across";
    }
}

TEST_F(MeteoritUniterTest, ASelectableMeteorSpinsAnEighthOfATurnEveryThreeSeconds) {
    // quiet() and place() are not used here, because place() kills the tweens; the test needs a
    // meteor whose motion the game has left running.
    Meteor* spawned = nullptr;
    for (const auto& meteor : game->meteorsOnScreen)
        if (!spawned && meteor->Selectable()) spawned = meteor.get();
    ASSERT_NE(spawned, nullptr);
    Meteor& m = *spawned;
    const float before = m.transform().eulerAngles().z;
    run(3.0f);
    // Adding 360 before the remainder keeps the result positive when the angle passes zero: from
    // 350 to 35 gives -315 + 360 = 45.
    const float turned = std::fmod(m.transform().eulerAngles().z - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 45.0f, 0.5f);
    run(9.0f);
    const float more = std::fmod(m.transform().eulerAngles().z - before + 360.0f, 360.0f);
    // Measured from the start, 12 s make four turns of 45 degrees.
    EXPECT_NEAR(more, 180.0f, 0.5f) << "each turn adds to the last";
}

TEST_F(MeteoritUniterTest, ATapSelectsASecondTapDeselectsAndAnotherKindIsRefused) {
    quiet();
    Meteor& small = place(0, {-5, 0, 0});
    Meteor& other = place(1, {0, 0, 0});
    tap(small.object());
    EXPECT_TRUE(small.Selected());
    EXPECT_EQ(game->firstSelected.get(), &small);
    tap(small.object());
    EXPECT_FALSE(small.Selected()) << "tapped twice, deselected";
    EXPECT_FALSE(game->firstSelected);

    // Selecting it again also shows that the deselection above left it selectable.
    tap(small.object());
    tap(other.object());
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Bad selection!"));
    EXPECT_FALSE(small.Selected());
    EXPECT_FALSE(other.Selected()) << "the other kind is not selected";
    EXPECT_FALSE(game->firstSelected);
    EXPECT_TRUE(small.Selectable() && other.Selectable());
}

TEST_F(MeteoritUniterTest, TwoOfAKindFlyTogetherAndMergeIntoTheNextKind) {
    quiet();
    Meteor& a = place(0, {-5, 1, 0});
    Meteor& b = place(0, {-1, -1, 0});
    const std::size_t before = onScreen();
    tap(a.object());
    tap(b.object());
    EXPECT_FALSE(a.Selected() || b.Selected());
    EXPECT_EQ(onScreen(), before) << "a pair in flight still counts";
    // 2 s per unit of the first meteor's way to the midpoint, five times faster.
    const float flight = 2.0f * std::sqrt(5.0f) / 5;
    // Two frames before the end the pair must still count, and the next wait allows four frames,
    // so the merge is pinned to the computed time.
    run(flight - 2 * STEP);
    EXPECT_EQ(onScreen(), before);
    ASSERT_TRUE(hand().runUntil([&] { return onScreen() == before - 1; }, 4 * STEP));
    // Two leave and one comes, so the count falls by one and the merged meteor is the last in the
    // list. From here on `a` and `b` refer to destroyed meteors and must not be read.
    const Meteor& merged = *game->meteorsOnScreen.back();
    EXPECT_EQ(merged.meteorType, 1);
    EXPECT_NEAR(merged.transform().position().x, -3, 0.05f);
    EXPECT_NEAR(merged.transform().position().y, 0, 0.05f);
    EXPECT_TRUE(merged.Selectable());
    EXPECT_NE(merged.object().getComponent<Games::cap4game2::MeteorMouseEvent>(), nullptr);
}

TEST_F(MeteoritUniterTest, TheLastKindFallsOffTheScreenAndFillsTheBarByOneShare) {
    quiet();
    // With four templates, two of kind 2 make kind 3, the last one; another number of templates
    // would make this pair merge into something else.
    ASSERT_EQ(game->meteorTemplates.size(), 4u);
    Meteor& a = place(2, {-5, 0, 0});
    Meteor& b = place(2, {-2, 0, 0});
    const std::size_t before = onScreen();
    tap(a.object());
    tap(b.object());
    run(0.8f);  // a flight of 0.6 s
    // Both of the pair leave and the result is not added to the list, so the count falls by two.
    EXPECT_EQ(onScreen(), before - 2) << "the falling meteor is not on screen";
    EXPECT_EQ(game->collectedMeteors, 1);
    EXPECT_NEAR(barShare(), 1.0f / static_cast<float>(game->toCollect), 1e-6f);
    eng::Object* fall = falling();
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->getComponent<Games::cap4game2::MeteorMouseEvent>(), nullptr);
    const float y = fall->transform().position().y;
    run(0.5f);
    EXPECT_LT(fall->transform().position().y, y);
    ASSERT_TRUE(hand().runUntil([&] { return falling() == nullptr; }, 5)) << "gone once fallen";
    EXPECT_EQ(outcome(), Outcome::Playing);
}

TEST_F(MeteoritUniterTest, TheGoalWinsWhenTheLastFallEndsAndAFurtherMergeLocksTheRest) {
    quiet();
    // One short of the goal, so that a single merge reaches it.
    game->collectedMeteors = game->toCollect - 1;
    Meteor& a = place(2, {-6, 2, 0});
    Meteor& b = place(2, {-3, 2, 0});
    Meteor& c = place(2, {1, -2, 0});
    Meteor& d = place(2, {4, -2, 0});
    tap(a.object());
    tap(b.object());
    run(0.8f);
    EXPECT_EQ(game->collectedMeteors, game->toCollect);
    EXPECT_EQ(outcome(), Outcome::Playing) << "won when the fall ends";
    const std::size_t meteors = onScreen();
    // The second pair is tapped while the first result is still falling; its 1.5 units of flight
    // take 0.6 s, so it merges within the run below.
    tap(c.object());
    tap(d.object());
    run(0.8f);
    EXPECT_EQ(game->collectedMeteors, game->toCollect) << "no more than the goal";
    for (const auto& left : game->meteorsOnScreen) EXPECT_FALSE(left->Selectable());
    ASSERT_TRUE(hand().runUntil([&] { return outcome() != Outcome::Playing; }, 5));
    EXPECT_EQ(outcome(), Outcome::Won);
    // Time for the second fall to end as well, which must not end the game again.
    run(3.0f);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "End game good!"), 1) << "the game ends once";
    run(10.0f);
    EXPECT_EQ(onScreen(), meteors - 2) << "no new meteors once the goal is reached";
}

// A meteor of a pair in flight tapped again used to become the first of a new pair with
// another of its kind: its flight was cut, the old pair's merge destroyed it, and the new
// pair's merge read a destroyed meteor.
TEST_F(MeteoritUniterTest, AMeteorOfAPairInFlightCannotBeTappedOrPairedAgain) {
    quiet();
    Meteor& a = place(0, {-6, 0, 0});
    Meteor& b = place(0, {-2, 0, 0});
    Meteor& c = place(0, {4, 2, 0});
    // Holds `c` by a reference that turns false on destruction, so the test can check that the
    // merge of the other two left it alive.
    const eng::Ref<Meteor> cRef(&c);
    const std::size_t before = onScreen();
    tap(a.object());
    tap(b.object());
    tap(a.object());
    EXPECT_FALSE(a.Selected()) << "a flying meteor is not selected";
    EXPECT_FALSE(game->firstSelected);
    tap(c.object());
    EXPECT_EQ(game->firstSelected.get(), &c) << "the next of its kind starts a new selection";
    EXPECT_TRUE(c.Selected());

    // Each flies 2 units to the midpoint, 0.8 s, well inside the limit.
    ASSERT_TRUE(hand().runUntil([&] { return onScreen() == before - 1; }, 2));
    ASSERT_TRUE(cRef);
    int merged = 0;
    for (const auto& m : game->meteorsOnScreen)
        if (m->meteorType == 1) {
            // The pair met halfway between x = -6 and x = -2.
            ++merged;
            EXPECT_NEAR(m->transform().position().x, -4, 0.05f) << "merged where the pair met";
        }
    EXPECT_EQ(merged, 1);
    EXPECT_TRUE(c.Selected());
    // An empty log shows that the merge met no destroyed meteor that the engine would report.
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

}  // namespace
