// Chameleon fishing (cap6game3), played through the real input path: lines drawn from the
// stick, their points and collider, good and bad things, hearts, the levels and the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/circle_collider2d.h"
#include "games/CameleonFishingLevelManager/CameleonFishingLevelManager.h"
#include "games/CameleonFishingLevelManager/CameleonTongue.h"
#include "tests/games/play/FishingRoute.h"
#include "tests/games/play/Winners.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap6game3::CameleonFishingLevelManager;
using Games::cap6game3::CameleonTongue;
using TavroUtils::Interface::Verdict;
using Outcome = tavro_test::GameFixture::Outcome;

// Drives the game through the hand and reads the outcome straight from the manager and the current
// level. The helpers look the level up anew on each call, because winning a level replaces it.
class ChameleonFishingTest : public tavro_test::GameFixture {
protected:
    ChameleonFishingTest() : GameFixture("cap6game3") {}

    CameleonFishingLevelManager& g() { return game<CameleonFishingLevelManager>(); }
    // Dereferences the component without a check, so call it only while a game is being played:
    // once the last heart is lost, the level has no CameleonTongue and the lookup gives null.
    CameleonTongue& level() { return *g().currentLevel->getComponent<CameleonTongue>(); }
    eng::Vec2 screen(eng::Vec2 world) { return hand().pointOf(eng::Vec3(world.x, world.y, 0)); }
    eng::Vec2 stick() { return level().stick->transform().position().xy(); }
    // The thing must still be in the level. After it is collected or taken away, find gives null
    // and this would dereference it.
    eng::Vec2 at(const char* thing) {
        return g().currentLevel->find(thing)->transform().position().xy();
    }
    // Turns the whole way into screen points first and only then traces it as one stroke.
    void draw(const std::vector<eng::Vec2>& world) {
        std::vector<eng::Vec2> finger;
        for (eng::Vec2 p : world) finger.push_back(screen(p));
        hand().trace(finger);
    }
    // Draws the way to the fish and waits for the next level.
    void winLevel() {
        // Read before drawing, because the stroke itself moves currentLevelIndex on when it
        // reaches the fish.
        const int index = g().currentLevelIndex;
        draw(tavro_test::fishingRoute(level()));
        ASSERT_EQ(g().currentLevelIndex, index + 1) << "level " << index;
        // The index changes before the new level takes input, so a stroke drawn at once could be
        // lost. A failed ASSERT only leaves this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(hand().runUntil([&] { return g().canClick; }, 2));
    }
    // Counts the line objects by name among the level's direct children. One already being
    // destroyed may still be listed as a child, so it is left out.
    int lines() {
        int n = 0;
        for (const eng::Object* child : g().currentLevel->children())
            if (child->name().find("lineHolder") != std::string::npos && !child->isDestroying())
                ++n;
        return n;
    }
    int hearts() { return g().lifeHUD->_currentLifes; }
};

TEST_F(ChameleonFishingTest, APressAwayFromTheStickDrawsNothing) {
    const eng::Vec2 fish = level().fish->object().transform().position().xy();
    // Starts 4 units to the left of the fish and ends on it, so the stroke would reach the goal if
    // it counted as a line.
    draw({fish + eng::Vec2{-4, 0}, fish});
    EXPECT_EQ(lines(), 0);
    EXPECT_TRUE(level().pointsList.empty());
    EXPECT_EQ(g().currentLevelIndex, 0);
}

// Moves the finger by hand, one frame per move, so that each point can be counted. Offsets 0.1 and
// 0.2 add nothing, 0.5 adds the second point, and 1.0, again 0.5 further on, adds the third.
TEST_F(ChameleonFishingTest, SmallMovesAddNoPointAndTheColliderComesWithTheThirdPoint) {
    const eng::Vec2 s = stick();
    hand().move(screen(s));
    hand().down(screen(s));
    frame();
    ASSERT_EQ(level().pointsList.size(), 1u);
    hand().move(screen(s + eng::Vec2{0.1f, 0}));
    frame();
    hand().move(screen(s + eng::Vec2{0.2f, 0}));
    frame();
    EXPECT_EQ(level().pointsList.size(), 1u) << "under 0.3 from the last point";
    hand().move(screen(s + eng::Vec2{0.5f, 0}));
    frame();
    EXPECT_EQ(level().pointsList.size(), 2u);
    // Two points are not yet enough for a collider.
    EXPECT_FALSE(level().edCol);
    hand().move(screen(s + eng::Vec2{1.0f, 0}));
    frame();
    ASSERT_EQ(level().pointsList.size(), 3u);
    ASSERT_TRUE(level().edCol);
    EXPECT_TRUE(level().edCol->isTrigger());
    EXPECT_EQ(level().edCol->pointCount(), 3);
    EXPECT_EQ(level().line->positionCount(), 3);
    EXPECT_EQ(level().line->object().name(), "lineHolder0");
    hand().up(screen(s + eng::Vec2{1.0f, 0}));
    frame();
}

TEST_F(ChameleonFishingTest, ANewLineFromTheStickReplacesTheLastOne) {
    draw({stick(), stick() + eng::Vec2{2, -1}});
    draw({stick(), stick() + eng::Vec2{1, -2}});
    run(0.1f);
    EXPECT_EQ(lines(), 1);
    // The number in the name goes up with each line drawn, so the second line is lineHolder1 even
    // though it is the only one left.
    EXPECT_EQ(level().line->object().name(), "lineHolder1");
}

TEST_F(ChameleonFishingTest, AGoodThingIsCollectedAndABadOneCutsTheLineAndCostsAHeart) {
    // The worm and the crab used here are looked up in the second level, so the first must be won
    // before either can be reached.
    ASSERT_NO_FATAL_FAILURE(winLevel());
    const int before = hearts();
    draw({stick(), at("good_worm1")});
    run(0.1f);
    EXPECT_EQ(g().currentLevel->find("good_worm1"), nullptr) << "collected";
    EXPECT_EQ(hearts(), before);
    // The worm's line is still there at this point. Starting from the stick again replaces it, so
    // the count of 0 below covers both lines.
    draw({stick(), at("crab1")});
    run(0.1f);
    EXPECT_EQ(hearts(), before - 1);
    EXPECT_EQ(g().currentLevel->find("crab1"), nullptr) << "the bad thing goes too";
    EXPECT_EQ(lines(), 0) << "cut";
    ASSERT_NO_FATAL_FAILURE(winLevel()) << "drawn again from the stick";
}

TEST_F(ChameleonFishingTest, ABadThingShakesTheStickRedAndTheCaughtFishSwellsGreen) {
    ASSERT_NO_FATAL_FAILURE(winLevel());
    // Set up before the stroke, so that the look is watched from its first frame.
    const tavro_test::JudgedLook& cut = watchJudged(Verdict::Wrong);
    draw({stick(), at("crab1")});
    ASSERT_TRUE(hand().runUntil([&] { return cut.done(); }, 2));
    EXPECT_TRUE(cut.seen());
    // Checked before the fish is caught, since that gives a verdict of its own on another piece.
    EXPECT_EQ(script().judgement().lastPiece(), level().stick.get());
    const tavro_test::JudgedLook& caught = watchJudged(Verdict::Right);
    draw(tavro_test::fishingRoute(level()));
    ASSERT_TRUE(hand().runUntil([&] { return caught.done(); }, 2));
    EXPECT_TRUE(caught.seen());
}

TEST_F(ChameleonFishingTest, ACutEndsTheStrokeEvenWithTheFingerStillDown) {
    ASSERT_NO_FATAL_FAILURE(winLevel());
    const eng::Vec2 fish = level().fish->object().transform().position().xy();
    // One stroke with three points: the crab cuts it halfway, and the rest of the movement must
    // neither add points nor start a new line.
    draw({stick(), at("crab1"), fish});  // through the crab and on to the fish
    EXPECT_EQ(lines(), 0);
    EXPECT_TRUE(level().pointsList.empty());
    EXPECT_TRUE(level().colliderPoints.empty());
    EXPECT_FALSE(level().edCol);
    EXPECT_EQ(g().currentLevelIndex, 1) << "the cut line reached the fish but did not win";
    ASSERT_NO_FATAL_FAILURE(winLevel());
}

TEST_F(ChameleonFishingTest, TheLastHeartTakenByABadThingLosesAndLeavesTheLevelInView) {
    ASSERT_NO_FATAL_FAILURE(winLevel());
    int cuts = 0;
    // Each round spends one bad thing. When the current level has none left, the level is won to
    // reach the next one, and that round does not count as a cut.
    while (outcome() == Outcome::Playing) {
        ASSERT_LT(cuts, 10) << "the bad things ran out";
        // Fetched again in each round, because winLevel may have changed the level, and only while
        // playing, because the component is gone after the loss.
        const CameleonTongue& rules = level();
        const eng::Object* bad = nullptr;
        // Entries can be null here, so they are skipped. Whatever lacks "good" in its name counts
        // as bad, and the last such thing in the list is chosen.
        for (const auto& thing : rules.waterObjects)
            if (thing && thing->name().find("good") == std::string::npos) bad = thing.get();
        if (!bad) {
            ASSERT_NO_FATAL_FAILURE(winLevel());
            continue;
        }
        draw({stick(), bad->transform().position().xy()});
        ++cuts;
        run(0.1f);
    }
    EXPECT_EQ(outcome(), Outcome::Lost);
    // One heart per cut: a stroke that cost two hearts, or none, would make these numbers differ.
    EXPECT_EQ(cuts, static_cast<int>(g().lifeHUD->hearts.size()));
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME BAD"), 1);
    ASSERT_TRUE(g().currentLevel);
    EXPECT_EQ(g().currentLevel->getComponent<CameleonTongue>(), nullptr) << "the level stopped";
    EXPECT_TRUE(g().currentLevel->activeInHierarchy()) << "its objects stay in view";
}

TEST_F(ChameleonFishingTest, TheScriptedWinPlaysEveryLevelAndWins) {
    tavro_test::winnerFor("cap6game3")(hand());
    EXPECT_EQ(outcome(), Outcome::Won);
    // Despite its wording, this message is logged once for each level won, so its count must equal
    // the number of levels.
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Sun reached flower"),
              static_cast<int>(g().levels.size()));
    EXPECT_EQ(log.count(eng::LogLevel::Info, "End game good!"), 1);
    // The scripted way touches nothing bad, so the hearts are still full at the end.
    EXPECT_EQ(hearts(), static_cast<int>(g().lifeHUD->hearts.size()));
    EXPECT_TRUE(requestedOutro().ends_with("g.mp4")) << requestedOutro();
}

// The levels as the rules need them.
TEST_F(ChameleonFishingTest, EveryLevelHasAFishTriggerAndThingsInTheWater) {
    ASSERT_GE(g().levels.size(), 4u);
    // Summed over all levels, not per level, because hearts lost in one level stay lost in the
    // next.
    int bad = 0;
    // Inspects the templates themselves, which are inactive. The copy in play is used only for the
    // stick at the end.
    for (const eng::Template& t : g().levels) {
        const eng::Object& root = *t.root();
        SCOPED_TRACE(root.name());
        EXPECT_FALSE(root.activeSelf());
        auto* rules = root.getComponent<CameleonTongue>();
        ASSERT_NE(rules, nullptr);
        // Stops here if a reference is missing, because the lines below dereference the fish.
        ASSERT_TRUE(rules->fish && rules->stick && rules->stickController);
        auto* fishArea = rules->fish->object().getComponent<eng::CircleCollider2D>();
        ASSERT_NE(fishArea, nullptr);
        EXPECT_TRUE(fishArea->isTrigger());
        EXPECT_TRUE(rules->goodEffectTemplate);
        EXPECT_TRUE(rules->smileyEffectTemplate);
        for (const auto& thing : rules->waterObjects) {
            ASSERT_TRUE(thing);
            auto* area = thing->getComponent<eng::CircleCollider2D>();
            ASSERT_NE(area, nullptr) << thing->name();
            EXPECT_TRUE(area->isTrigger()) << thing->name();
            if (thing->name().find("good") == std::string::npos) ++bad;
        }
    }
    EXPECT_GE(bad, static_cast<int>(g().lifeHUD->hearts.size())) << "the game can be lost";
    auto* stickArea = g().currentLevel->getComponent<CameleonTongue>()
                          ->stick->getComponent<eng::CircleCollider2D>();
    ASSERT_NE(stickArea, nullptr);
    // The factor 22 / 19.2 is about 1.146, so the radius must be at least about 0.873 for the
    // width to reach 2.
    EXPECT_GE(2 * stickArea->radius() * 22.0f / 19.2f, 2.0f) << "at least 2 cm across";
}

}  // namespace
