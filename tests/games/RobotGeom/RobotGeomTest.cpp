// The geometric figure cannon, played on its own scene: the figures the robots carry, the
// cannon's figure, a good robot's shot and fall, wrong robots and the end of the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "games/RobotGeom/RobotGeom.h"
#include "src/sound/SoundManager.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap4game1::RobotGeom;
using Outcome = tavro_test::GameFixture::Outcome;

// Fixture for the tests that need the cannon's scene. Its helpers read a robot's figure from the
// shown child of its RobotSequence entry and compare it with tunNumberIndex. That lets a test pick
// a matching or a wrong robot whatever the seed has drawn, then tap it on its collider.
class RobotGeomTest : public tavro_test::GameFixture {
protected:
    // The default seed is there for the TEST_F tests, which build the fixture without arguments
    // and so get the same seed on every run. RobotGeomSeeds passes its own.
    explicit RobotGeomTest(std::uint64_t seed = 20240611)
        : GameFixture("cap4game1", Content::SceneOnly, seed) {}

    // If the base SetUp fails fatally, this returns before the game is looked up. The pointer
    // belongs to the scene opened here, so a test that calls openGame() must fetch it again.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        game = &GameFixture::game<RobotGeom>();
    }

    int figureOf(std::size_t robot) const {
        return static_cast<int>(game->RobotSequence[robot]->CurrentChildIndex());
    }
    // A robot stands while it exists and its body has a gravity scale of 0. A robot that is
    // falling has gravity, and one that has left the play area is an empty entry, so both count as
    // not standing.
    bool standing(std::size_t robot) const {
        const auto* body =
            game->Robots[robot] ? game->Robots[robot]->getComponent<eng::Rigidbody2D>() : nullptr;
        return body && body->gravityScale() == 0;
    }
    // Returns the first standing robot with the cannon's figure. Finding none records a failure
    // but does not stop the test, which goes on with robot 0.
    std::size_t goodRobot() const {
        for (std::size_t i = 0; i < game->Robots.size(); ++i)
            if (standing(i) && figureOf(i) == game->tunNumberIndex) return i;
        ADD_FAILURE() << "no standing robot carries the cannon's figure";
        return 0;
    }
    // nth counts wrong robots from 0. It is decremented only when both earlier conditions hold, so
    // good and fallen robots do not use it up: with nth = 1 the first wrong robot brings it to 0
    // and the second is returned.
    std::size_t wrongRobot(int nth = 0) const {
        for (std::size_t i = 0; i < game->Robots.size(); ++i)
            if (standing(i) && figureOf(i) != game->tunNumberIndex && nth-- == 0) return i;
        ADD_FAILURE() << "not enough wrong robots";
        return 0;
    }
    void tapRobot(std::size_t robot) { tap(*game->robotColliders[robot]); }
    // Angle between two rotations, in degrees.
    static float apart(eng::Quat a, eng::Quat b) {
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        // Rounding can lift the dot product of equal rotations a little above 1, where acos gives
        // NaN, hence the limit. A dot of 0.7071 gives 2 * 45 = 90 degrees.
        return 2 * std::acos(std::min(1.0f, dot)) * 57.29578f;
    }

    RobotGeom* game = nullptr;
};

class RobotGeomSeeds : public RobotGeomTest, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    RobotGeomSeeds() : RobotGeomTest(GetParam()) {}
};

// Plays a whole game for each seed, always tapping the matching robot, and checks before every
// shot that the drawn figure can still be hit.
TEST_P(RobotGeomSeeds, EveryRobotHasItsOwnFigureAndTheCannonOnlyShowsThoseStillStanding) {
    std::set<int> figures;
    for (std::size_t i = 0; i < game->Robots.size(); ++i) {
        figures.insert(figureOf(i));
        EXPECT_EQ(game->formeGeometricPosition[i]->CurrentChildIndex(),
                  game->RobotSequence[i]->CurrentChildIndex())
            << "the slot of robot " << i << " shows the robot's figure";
    }
    EXPECT_EQ(figures.size(), game->Robots.size()) << "five robots or fewer: no figure twice";
    for (int shot = 0; shot < RobotGeom::FIGURES_TO_WIN; ++shot) {
        ASSERT_TRUE(game->canClick);
        // A multiset keeps repeated figures, so a count of exactly 1 below proves that a single
        // standing robot matches the cannon. A set would hide a second one.
        std::multiset<int> standingFigures;
        for (std::size_t i = 0; i < game->Robots.size(); ++i)
            if (standing(i)) standingFigures.insert(figureOf(i));
        ASSERT_EQ(standingFigures.size(), game->arrayNumbers.size());
        ASSERT_EQ(standingFigures.count(game->tunNumberIndex), 1u);
        EXPECT_EQ(game->tunFiguresSequence->CurrentChildIndex(),
                  static_cast<unsigned>(game->tunNumberIndex));
        tapRobot(goodRobot());
        // Between shots the test waits until taps are taken again. After the last shot it does
        // not, since the win comes about 2 s after that tap.
        if (shot + 1 < RobotGeom::FIGURES_TO_WIN) run(3.6f + 2 * STEP);
    }
    run(2 + STEP);  // the last shot lands
    EXPECT_EQ(outcome(), Outcome::Won);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RobotGeomSeeds, ::testing::Values(1, 5, 77, 1234, 31337, 99991));

TEST_F(RobotGeomTest, TheSceneHasAtLeastFourRobotsEachWithAFigureAndAHiddenSlot) {
    // Four good shots win the game, so a scene with fewer robots could not be won.
    ASSERT_GE(game->Robots.size(), 4u);
    // The lists are parallel, with one index standing for the same robot in each of them. Their
    // sizes are asserted first because the loop below indexes them all.
    ASSERT_EQ(game->robotColliders.size(), game->Robots.size());
    ASSERT_EQ(game->RobotSequence.size(), game->Robots.size());
    ASSERT_EQ(game->formeGeometricPosition.size(), game->Robots.size());
    EXPECT_EQ(game->tunFiguresSequence->children.size(), 5u);
    for (std::size_t i = 0; i < game->Robots.size(); ++i) {
        SCOPED_TRACE("robot " + std::to_string(i));
        const auto* body = game->Robots[i]->getComponent<eng::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), eng::RigidbodyType2D::Dynamic);
        EXPECT_EQ(body->gravityScale(), 0.0f);
        EXPECT_EQ(game->RobotSequence[i]->children.size(), 5u);
        ASSERT_EQ(game->formeGeometricPosition[i]->children.size(), 5u);
        for (const auto& figure : game->formeGeometricPosition[i]->children)
            EXPECT_EQ(figure->getComponent<eng::SpriteRenderer>()->color().a, 0.0f);
        const auto bounds = game->robotColliders[i]->getComponent<eng::Collider2D>()->bounds();
        ASSERT_TRUE(bounds);
        EXPECT_GE(bounds->max.x - bounds->min.x, 1.7f) << "at least 2 cm across";
    }
}

TEST_F(RobotGeomTest, AGoodRobotTurnsTheCannonToItAndItsShotTakesThreeAndAHalfSeconds) {
    const std::size_t robot = goodRobot();
    const int figure = game->tunNumberIndex;
    // Taken before the tap, because by the end of the shot the cannon shows another child and
    // CurrentChild() would no longer be the figure that flew.
    eng::Object& flying = *game->tunFiguresSequence->CurrentChild();
    tapRobot(robot);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Good Click"));
    EXPECT_EQ(plays("good"), 1);
    EXPECT_FALSE(game->canClick);
    EXPECT_EQ(game->EndGameIndex, 1);
    const eng::Vec3 gap =
        game->Robots[robot]->transform().position() - game->Tun->transform().position();
    // Less 90 because the cannon's up side is what must point at the robot. A robot straight above
    // gives 90 - 90 = 0, no turn, and one up and to the right at 45 degrees gives -45.
    const float aim = std::atan2(gap.y, gap.x) * 57.29578f - 90;
    EXPECT_LT(apart(game->Tun->transform().rotation(), eng::Quat::euler({0, 0, aim})), 0.01f);
    EXPECT_EQ(flying.getComponent<eng::SpriteRenderer>()->sortingLayerName(), "Foreground1");

    run(0.5f + 2 * STEP);
    const eng::Vec3 slot = game->formeGeometricPosition[robot]->transform().position();
    EXPECT_NEAR(flying.transform().position().x, slot.x, 1e-4f);
    EXPECT_NEAR(flying.transform().position().y, slot.y, 1e-4f);
    EXPECT_EQ(flying.getComponent<eng::SpriteRenderer>()->sortingLayerName(), "Foreground3");
    run(1.1f);
    EXPECT_FALSE(flying.getComponent<eng::SpriteRenderer>()->enabled()) << "1.6 s after the tap";
    EXPECT_EQ(std::count(game->arrayNumbers.begin(), game->arrayNumbers.end(), figure), 0);
    EXPECT_EQ(game->arrayNumbers.size(), game->Robots.size() - 1);
    EXPECT_TRUE(standing(robot));
    EXPECT_FALSE(game->canClick);

    run(2.0f);
    EXPECT_TRUE(game->canClick);
    EXPECT_FALSE(standing(robot)) << "it falls";
    const auto* landed =
        game->formeGeometricPosition[robot]->CurrentChild()->getComponent<eng::SpriteRenderer>();
    EXPECT_FLOAT_EQ(landed->color().a, 1.0f);
    EXPECT_LT(apart(game->Tun->transform().rotation(), eng::Quat::euler({0, -4.5363f, 0})), 0.01f);
    EXPECT_NE(game->tunNumberIndex, figure) << "the next figure is loaded";

    run(3.0f);
    EXPECT_FALSE(game->Robots[robot]) << "fallen out of the play area and removed";
}

TEST_F(RobotGeomTest, TheRobotsInTheMiddleTipOverTheOtherWay) {
    for (std::size_t robot = 0; robot < game->Robots.size(); ++robot) {
        SCOPED_TRACE("robot " + std::to_string(robot));
        ASSERT_NO_FATAL_FAILURE(openGame());
        // openGame() replaces the scene, so the pointer from SetUp must not be used past it.
        game = &GameFixture::game<RobotGeom>();
        // The shown child, tunNumberIndex and IndexRandom are set together so that the cannon
        // agrees with itself on this robot's figure, which makes the next tap a good one whatever
        // was drawn.
        game->tunFiguresSequence->setCurrentChildIndex(figureOf(robot));
        game->tunNumberIndex = figureOf(robot);
        game->IndexRandom = figureOf(robot);
        tapRobot(robot);
        run(3.6f + 2 * STEP);
        const bool middle = robot == 2 || robot == 3;
        const eng::Quat expected =
            eng::Quat::euler({-9.949326f, middle ? 1.134532f : -180.0f, 9.035001f});
        EXPECT_LT(apart(game->Robots[robot]->transform().rotation(), expected), 0.5f);
        EXPECT_EQ(game->Robots[robot]->transform().right().x > 0, middle)
            << "a turn of -180 about the vertical axis mirrors the robot";
    }
}

TEST_F(RobotGeomTest, TheSameWrongRobotTappedTwiceCostsOneHeart) {
    const std::size_t wrong = wrongRobot();
    tapRobot(wrong);
    EXPECT_EQ(game->lifes->_currentLifes, 2);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Bad Click"));
    EXPECT_EQ(plays("bad"), 1);
    tapRobot(wrong);
    EXPECT_EQ(game->lifes->_currentLifes, 2);
    EXPECT_EQ(plays("bad"), 1);
    // The figure has not changed, so wrongRobot(0) would still be the robot already tapped. Index
    // 1 gives the next one.
    tapRobot(wrongRobot(1));
    EXPECT_EQ(game->lifes->_currentLifes, 1) << "another robot costs another heart";
    EXPECT_TRUE(game->canClick) << "a wrong robot blocks nothing";

    tapRobot(goodRobot());
    run(3.6f + 2 * STEP);
    // The new figure may be the very one the first wrong robot carries, which would make it the
    // good robot. Another wrong robot is then tapped, so the last heart goes in either case.
    tapRobot(wrong == goodRobot() ? wrongRobot(1) : wrong);
    EXPECT_EQ(outcome(), Outcome::Lost) << "a new figure, so the robot costs a heart again";
    EXPECT_EQ(plays("bad"), 2) << "the last heart goes without the bad clip";
    EXPECT_TRUE(requestedOutro().ends_with("b.mp4")) << requestedOutro();
}

TEST_F(RobotGeomTest, RobotsAreNotTakenDuringAShot) {
    tapRobot(goodRobot());
    const int lives = game->lifes->_currentLifes;
    // Taps every robot, the one being shot and the wrong ones alike. If a single tap were judged,
    // a heart would go or EndGameIndex would move past 1.
    for (std::size_t i = 0; i < game->Robots.size(); ++i) tapRobot(i);
    EXPECT_EQ(game->lifes->_currentLifes, lives);
    EXPECT_EQ(game->EndGameIndex, 1);
}

TEST_F(RobotGeomTest, AShotRobotTakesNoPartAnyMoreAndATapOnItOnlyClicks) {
    const std::size_t shot = goodRobot();
    tapRobot(shot);
    run(3.6f + 2 * STEP);
    ASSERT_TRUE(game->canClick);
    ASSERT_FALSE(standing(shot)) << "falling";
    // Earlier taps may have clicked too, so only the difference counts. One more click shows that
    // the tap was received, although it was not judged.
    const int clicks = plays("click");
    tapRobot(shot);
    EXPECT_EQ(game->lifes->_currentLifes, 3) << "judged against the next figure";
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Bad Click"), 0);
    EXPECT_EQ(game->EndGameIndex, 1);
    EXPECT_EQ(plays("click"), clicks + 1);
}

TEST_F(RobotGeomTest, TheFourthGoodRobotWinsOnceItsShotHasLanded) {
    for (int shot = 1; shot <= 4; ++shot) {
        tapRobot(goodRobot());
        EXPECT_EQ(plays("good"), shot);
        EXPECT_EQ(outcome(), Outcome::Playing) << shot;
        if (shot < 4) run(3.6f + 2 * STEP);
    }
    // 1.9 s and then 0.2 s more enclose the moment of the win, 2 s after the fourth tap.
    run(1.9f);
    EXPECT_EQ(outcome(), Outcome::Playing) << "the last shot is on its way";
    run(0.2f);
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME, GOOD"), 1);
    EXPECT_TRUE(requestedOutro().ends_with("g.mp4")) << requestedOutro();
    EXPECT_EQ(game->arrayNumbers.size(), game->Robots.size() - 4);
}

}  // namespace
