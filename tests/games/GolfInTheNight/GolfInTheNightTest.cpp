// Night golf (cap6game4), played through the real input path: the window table, the bat
// dragged and let go, the shot's landing, misses and hearts, the catch and the end.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/physics/box_collider2d.h"
#include "games/GolfInTheNight/BaseballFollower.h"
#include "games/GolfInTheNight/GolfInTheNight.h"
#include "src/sound/SoundManager.h"
#include "tests/games/play/Winners.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap6game4::BaseballFollower;
using Games::cap6game4::GolfInTheNight;
using Games::cap6game4::judgeAngle;
using Games::cap6game4::Landing;
using TavroUtils::Interface::Verdict;
using Outcome = tavro_test::GameFixture::Outcome;

// One row of the window table: a question type, a wording index, a release angle in degrees, and
// where a shot let go at that angle must land.
struct WindowCase {
    int type;
    int wording;
    float angle;
    Landing landing;
};

// The rows are judged without opening a scene, so this suite stands apart from the fixture that
// plays the game.
class AngleWindowTest : public ::testing::TestWithParam<WindowCase> {};

// Calls judgeAngle directly, with no bat or ball, so a failure here points at the window table
// itself and not at the drag or the flight.
TEST_P(AngleWindowTest, ReleaseAngleLandsWhereTheWindowTableSends) {
    const WindowCase c = GetParam();
    EXPECT_EQ(judgeAngle(c.type, c.wording, c.angle), c.landing)
        << "type " << c.type << " wording " << c.wording << " angle " << c.angle;
}

// The rows sit on and around the edges of the windows. For type 0, 264 is long while 265 and 275
// are right, so 265 is the first whole degree inside. For type 2 with wording 0 the window runs
// across zero: both 357 and 3 are right, so a plain low-to-high comparison cannot describe it.
INSTANTIATE_TEST_SUITE_P(
    GolfInTheNight, AngleWindowTest,
    ::testing::Values(
        // Type 0, any wording.
        WindowCase{0, 0, 270, Landing::Right}, WindowCase{0, 0, 280, Landing::Short},
        WindowCase{0, 0, 100, Landing::Long}, WindowCase{0, 0, 265, Landing::Right},
        WindowCase{0, 0, 275, Landing::Right}, WindowCase{0, 0, 264, Landing::Long},
        WindowCase{0, 0, 45, Landing::Short}, WindowCase{0, 0, 0, Landing::Long},
        // Type 1: wording 0 and the others.
        WindowCase{1, 0, 317, Landing::Right}, WindowCase{1, 0, 330, Landing::Short},
        WindowCase{1, 0, 300, Landing::Long}, WindowCase{1, 1, 223, Landing::Right},
        WindowCase{1, 1, 240, Landing::Short}, WindowCase{1, 1, 200, Landing::Long},
        // Type 2, wording 0.
        WindowCase{2, 0, 3, Landing::Right}, WindowCase{2, 0, 357, Landing::Right},
        WindowCase{2, 0, 45, Landing::Short}, WindowCase{2, 0, 180, Landing::Long},
        // Type 2, wording 2.
        WindowCase{2, 2, 177, Landing::Right}, WindowCase{2, 2, 200, Landing::Short},
        WindowCase{2, 2, 120, Landing::Long},
        // Exactly 90: long for types 0 and 1, short for type 2 with wording 1 or 2.
        WindowCase{0, 0, 90, Landing::Long}, WindowCase{1, 0, 90, Landing::Long},
        WindowCase{1, 1, 90, Landing::Long}, WindowCase{2, 1, 90, Landing::Short},
        WindowCase{2, 2, 90, Landing::Short}));

// Plays the game through the hand, with helpers that turn angles into drags and read the results
// back from the log and the scene.
class NightGolfTest : public tavro_test::GameFixture {
protected:
    NightGolfTest() : GameFixture("cap6game4") {}

    // Looked up on each call instead of being kept, because the timing test opens the game again
    // for every row and must not go on with an earlier reference.
    GolfInTheNight& g() { return game<GolfInTheNight>(); }
    eng::Vec2 batPoint() { return hand().pointOf(tavro_test::pathOf(*g().baseballBat)); }
    // Gives the hand's point for a spot 3 units from the bat's pivot, measured counter-clockwise
    // from the positive x axis. For 270 degrees the offset is (0, -3), straight below the pivot;
    // for 300 it is about (1.5, -2.6).
    eng::Vec2 aimAt(float degrees) {
        const float a = degrees * eng::DEG_TO_RAD;
        const eng::Vec3 pivot = g().baseballBat->transform().position();
        return hand().pointOf(pivot + eng::Vec3(std::cos(a), std::sin(a), 0) * 3.0f);
    }
    // The bat dragged to `degrees` and let go.
    void swingAt(float degrees) { hand().drag(batPoint(), aimAt(degrees)); }
    float batAngle() { return g().baseballBat->transform().eulerAngles().z; }
    int said(const char* line) { return log.count(eng::LogLevel::Info, line); }
    // The game logs one of these two lines per landing, so their sum is the number of shots judged
    // so far.
    int judged() { return said("GOOD DISTANCE") + said("BAD DISTANCE"); }
    // Until the shot in flight has been judged.
    void untilJudged(int before) {
        // The caller passes the number of shots already judged, and the wait ends when the count
        // goes above it. With 0 it waits for the first landing, with 1 for the second. On a
        // timeout the ASSERT leaves only this helper, so the calling test still runs its own
        // checks.
        ASSERT_TRUE(hand().runUntil([&] { return judged() > before; }, 8)) << "no landing";
    }
    // A wrong angle for every question: short of every window.
    static constexpr float SHORT = 30;
    // The middle of the first run of whole degrees the window table takes as right.
    float rightAngle() {
        // The type and wording are read at the time of the call, so the new question must already
        // be up when a test asks for its angle.
        const int type = g().cercType, wording = g().wordingIndex();
        int first = -1, last = -1;
        // For type 0 the run starts at 265; if it ends at 275, the result is 270. The break
        // matters where the window crosses zero: type 2 with wording 0 is right near 3 and again
        // near 357, and joining the two runs would give a middle near 180, which the table calls
        // long.
        for (int a = 0; a < 360; ++a) {
            const bool right = judgeAngle(type, wording, static_cast<float>(a)) == Landing::Right;
            if (right && first < 0) first = a;
            if (right) last = a;
            if (!right && first >= 0) break;
        }
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value. With no window found, both ends stay -1 and -1 is returned.
        EXPECT_GE(first, 0) << "no right angle for question " << type;
        return (first + last) / 2.0f;
    }
};

// Takes the drag apart into press, move and release so that the state can be checked between the
// steps, which swingAt does not allow.
TEST_F(NightGolfTest, TheBatFollowsTheDragAndSwingsOnlyAfterTheRelease) {
    const float rest = batAngle();
    hand().move(batPoint());
    hand().down(batPoint());
    frame();
    hand().move(aimAt(300));
    frame();
    frame();
    EXPECT_NEAR(batAngle(), 300, 1);
    EXPECT_TRUE(g().canRotate);
    // A full second with the button held shows that only the release starts the swing, not the
    // time spent aiming.
    run(1);
    EXPECT_NEAR(batAngle(), 300, 1) << "held, the bat waits";
    EXPECT_NE(batAngle(), rest);
    hand().up(aimAt(300));
    // One frame is enough for the release to be noticed: turning is locked and the angle at that
    // moment is stored before the swing changes it.
    frame();
    EXPECT_FALSE(g().canRotate);
    EXPECT_NEAR(g().baseballBatZCoordBeforeRelease, 300, 1);
    // From 300 the swing takes 0.6 s, so after 0.7 s it is over and the bat rests at 270 while the
    // ball flies.
    run(0.7f);
    EXPECT_NEAR(batAngle(), 270, 0.5f) << "the swing ends pointing down at the ball";
    EXPECT_FALSE(g().canClick) << "the shot is under way";
}

// Both presses end where they began, so neither may lock the bat or use up the question.
TEST_F(NightGolfTest, AReleaseWithoutADragIsNoShot) {
    // A tap, and a press held still for a second: the question stays open.
    hand().tap(tavro_test::pathOf(*g().baseballBat));
    run(0.5f);
    hand().down(batPoint());
    run(1);
    hand().up(batPoint());
    run(1);
    EXPECT_TRUE(g().canRotate) << "the bat can still be turned";
    EXPECT_TRUE(g().canClick);
    EXPECT_EQ(plays("pop"), 0) << "no swing hit the ball";
    // The drag after them shoots as ever.
    swingAt(270);
    // Waiting from 0 works because neither press produced a landing; the single good verdict then
    // belongs to the real drag.
    untilJudged(0);
    EXPECT_EQ(said("GOOD DISTANCE"), 1);
}

TEST_F(NightGolfTest, ARightAngleIsCaughtAndTheNextQuestionFollowsTwoSecondsLater) {
    // The fixed angle of 270 is right for type 0, so the test depends on that question coming
    // first.
    ASSERT_EQ(g().cercType, 0);
    swingAt(270);
    untilJudged(0);
    EXPECT_EQ(said("GOOD DISTANCE"), 1);
    EXPECT_NEAR(g().ball->object().transform().position().x,
                g().cameleonHeadPosition->transform().position().x, 0.01f);
    // The chameleon's looks run parallel to the ball's, so equal indices mean it holds the very
    // ball that was hit.
    EXPECT_EQ(g().cameleon->CurrentChildIndex(), g().ball->CurrentChildIndex())
        << "the chameleon holds the ball it caught";
    EXPECT_TRUE(g().ball->CurrentChild()->child(0)->activeSelf()) << "the catch effect shows";
    EXPECT_EQ(plays("good"), 1);
    const auto caughtLook = g().ball->CurrentChildIndex();
    // The two waits bracket the two-second pause: at 1.9 s the old question must still stand, and
    // at 2.1 s the next one must be up.
    run(1.9f);
    EXPECT_EQ(g().cercType, 0);
    run(0.2f);
    EXPECT_EQ(g().cercType, 1);
    EXPECT_TRUE(g().canRotate);
    EXPECT_NE(g().ball->CurrentChildIndex(), caughtLook) << "ball looks do not repeat";
    // The last child is the chameleon without a ball, the one look that has no partner among the
    // ball's.
    EXPECT_EQ(g().cameleon->CurrentChildIndex(), g().cameleon->children.size() - 1);
    EXPECT_EQ(outcome(), Outcome::Playing);
}

TEST_F(NightGolfTest, AShortShotDropsCostsAHeartAndTheSameQuestionIsAskedAgain) {
    const int hearts = g().lifeHUD->_currentLifes;
    // The position is taken before the swing so that the reset after the miss can be compared with
    // it.
    const eng::Vec3 start = g().ball->object().transform().position();
    swingAt(SHORT);
    untilJudged(0);
    EXPECT_EQ(said("BAD DISTANCE"), 1);
    EXPECT_EQ(g().lifeHUD->_currentLifes, hearts - 1);
    // A short ball comes down 115 units before the good distance, whatever the release angle was.
    EXPECT_NEAR(g().ball->object().transform().position().x, g().goodDistance - 115, 0.01f);
    run(0.2f);
    EXPECT_NEAR(g().ball->object().transform().position().y, -6.2f, 0.01f) << "it drops away";
    EXPECT_FALSE(g().canRotate);
    // By now 2.2 s have passed since the landing, so the pause is over and the shot has been set
    // up again with the same type.
    run(2);
    EXPECT_TRUE(g().canRotate);
    EXPECT_EQ(g().cercType, 0);
    EXPECT_NEAR(g().ball->object().transform().position().x, start.x, 0.01f);
    EXPECT_NEAR(batAngle(), 60, 0.5f) << "the bat is back at rest";
    // The mark has to be a child of the bat, or it would not turn with it on the next try.
    EXPECT_EQ(g().highlight1->parent(), g().baseballBat.get());
}

TEST_F(NightGolfTest, AMissedBallShakesRedAndTheChameleonCatchingItSwellsGreen) {
    // The watcher is set up before the swing, so that the look is observed from its start.
    const tavro_test::JudgedLook& missed = watchJudged(Verdict::Wrong);
    swingAt(SHORT);
    ASSERT_TRUE(hand().runUntil([&] { return missed.done(); }, 8));
    EXPECT_TRUE(missed.seen());
    EXPECT_EQ(script().judgement().lastPiece(), &g().ball->object());
    // The bat must be free again before the second swing, because a drag during the pause would
    // not start a shot.
    ASSERT_TRUE(hand().runUntil([&] { return g().canRotate; }, 3));
    const tavro_test::JudgedLook& caught = watchJudged(Verdict::Right);
    swingAt(rightAngle());
    ASSERT_TRUE(hand().runUntil([&] { return caught.done(); }, 8));
    EXPECT_TRUE(caught.seen());
    // The piece that plays the look depends on the verdict: the ball itself after a miss, the
    // chameleon after a catch.
    EXPECT_EQ(script().judgement().lastPiece(), &g().cameleon->object());
}

TEST_F(NightGolfTest, TheCameraFollowsTheBallWithinItsLimits) {
    auto& follower = *engine().findObject("GameFrame")->getComponent<BaseballFollower>();
    // At the start the camera stands on its left limit.
    EXPECT_FLOAT_EQ(follower.object().transform().position().x, follower.minX);
    swingAt(100);  // long for the first question
    ASSERT_TRUE(
        hand().runUntil([&] { return g().ball->object().transform().position().x > 50; }, 5));
    // In mid-flight, between the limits, the camera has the same x as the ball and does not trail
    // behind it.
    EXPECT_NEAR(follower.object().transform().position().x,
                g().ball->object().transform().position().x, 0.01f);
    untilJudged(0);
    // A long ball lands 35 units past the good distance, and by then the camera has stopped at its
    // right limit.
    EXPECT_NEAR(g().ball->object().transform().position().x, g().goodDistance + 35, 0.01f);
    EXPECT_FLOAT_EQ(follower.object().transform().position().x, follower.maxX);
}

TEST_F(NightGolfTest, TurningTheBatPastTheLeftZoneWidensTheMarkAndTurningBackNarrowsIt) {
    const eng::Vec3 scale = g().highlight1->transform().localScale();
    hand().move(batPoint());
    hand().down(batPoint());
    frame();
    // The bat is led round in steps of 30 degrees with a frame after each, so the game sees it
    // pass through the zone instead of jumping across.
    for (float a : {330.f, 300.f, 270.f, 240.f, 210.f, 180.f}) {
        hand().move(aimAt(a));
        frame();
    }
    frame();
    EXPECT_TRUE(g().isOver90Degrees);
    EXPECT_TRUE(g().highlight2->activeSelf());
    // Several frames have passed by now, yet the mark is only 2 wider: the widening happens once,
    // on entering, and does not add up frame by frame.
    EXPECT_FLOAT_EQ(g().highlight1->transform().localScale().x, scale.x + 2);
    for (float a : {210.f, 240.f, 270.f, 300.f}) {
        hand().move(aimAt(a));
        frame();
    }
    frame();
    EXPECT_FALSE(g().isOver90Degrees);
    EXPECT_FALSE(g().highlight2->activeSelf());
    // The exact starting width must come back, or each crossing would leave the mark a little
    // different.
    EXPECT_FLOAT_EQ(g().highlight1->transform().localScale().x, scale.x);
    hand().up(aimAt(300));
    frame();
}

TEST_F(NightGolfTest, AReleaseDuringTheShotStartsNoSecondSwingAndIsJudgedOnce) {
    swingAt(270);
    // Both extra drags aim at 100, which is long for this question, so a second shot getting
    // through would show up as a lost heart.
    for (float after : {0.2f, 1.5f}) {  // during the swing, then in flight
        run(after);
        hand().drag(batPoint(), aimAt(100), 2);
    }
    untilJudged(0);
    // Three more seconds cover the pause and leave time for a second verdict to appear, if there
    // were one.
    run(3);
    EXPECT_EQ(judged(), 1);
    EXPECT_EQ(plays("pop"), 1) << "one hit";
    EXPECT_EQ(g().cercType, 1);
    EXPECT_EQ(g().lifeHUD->_currentLifes, static_cast<int>(g().lifeHUD->hearts.size()));
}

// From the release to the hit: a bat let go between 90 and 270 degrees first swings back
// to -89 (0.15 s), then to 90.1 (0.3 s) and down to 270 (0.3 s); any other goes straight
// to 90.1 and down.
TEST_F(NightGolfTest, ABatLetGoBetween90And270TakesLongerToSwing) {
    struct Row {
        float angle;
        float toHit;
    };
    // 200 and 120 take the detour: 0.15 + 0.3 + 0.3 = 0.75 s. 300 and 30 skip the first part and
    // need 0.6 s.
    for (const Row row : {Row{200, 0.75f}, Row{120, 0.75f}, Row{300, 0.6f}, Row{SHORT, 0.6f}}) {
        SCOPED_TRACE("released at " + std::to_string(row.angle));
        ASSERT_NO_FATAL_FAILURE(openGame());
        swingAt(row.angle);
        // Confirms the bat was really let go at the row's angle, since otherwise the wrong path
        // would be timed.
        ASSERT_NEAR(g().baseballBatZCoordBeforeRelease, row.angle, 1);
        // The hit must fall within 0.07 s of the expected time. For 0.75 the checks come at 0.68
        // and 0.82, for 0.6 at 0.53 and 0.67, so neither swing could pass with the other's timing.
        run(row.toHit - 0.07f);
        EXPECT_EQ(plays("pop"), 0) << "still swinging";
        run(0.14f);
        EXPECT_EQ(plays("pop"), 1) << "the ball is hit";
    }
}

TEST_F(NightGolfTest, TheLastCatchWinsTwoSecondsLater) {
    const int types = static_cast<int>(g().askText->children.size());
    for (int asked = 0; asked < types; ++asked) {
        swingAt(rightAngle());
        // No shot misses here, so the number of questions already answered is also the number of
        // shots judged.
        untilJudged(asked);
        ASSERT_EQ(said("GOOD DISTANCE"), asked + 1);
        if (asked + 1 < types) {
            // Waits for both the new type and a free bat, as rightAngle reads the current
            // question. After the last catch there is no next question to wait for.
            ASSERT_TRUE(hand().runUntil([&] { return g().cercType > asked && g().canRotate; }, 3));
        }
    }
    run(1.9f);
    EXPECT_EQ(outcome(), Outcome::Playing) << "the chameleon shows its catch first";
    EXPECT_EQ(said("END GAME GOOD"), 0);
    run(0.2f);
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_EQ(said("END GAME GOOD"), 1);
}

TEST_F(NightGolfTest, TheLastHeartLostEndsTheGameAtOnce) {
    const int hearts = g().lifeHUD->_currentLifes;
    ASSERT_GT(hearts, 0);
    for (int miss = 1; miss <= hearts; ++miss) {
        swingAt(SHORT);
        untilJudged(miss - 1);
        // Checked right after the verdict with no extra time run: unlike the win, the loss has no
        // pause before it.
        EXPECT_EQ(outcome(), miss == hearts ? Outcome::Lost : Outcome::Playing) << miss;
        // Gets past the two-second pause so that the next swing is accepted; after the last heart
        // there is nothing to wait for.
        if (miss < hearts) run(2.1f);
    }
    EXPECT_EQ(said("END GAME BAD"), 1);
    EXPECT_EQ(said("BAD DISTANCE"), hearts);
    EXPECT_TRUE(requestedOutro().ends_with("b.mp4")) << requestedOutro();
}

TEST_F(NightGolfTest, TheScriptedWinEndsTwoSecondsAfterTheLastCatch) {
    // The shared winner plays the whole game and returns only when it is decided, so the outcome
    // can be read straight away.
    tavro_test::winnerFor("cap6game4")(hand());
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_EQ(said("GOOD DISTANCE"), static_cast<int>(g().askText->children.size()));
    EXPECT_EQ(said("END GAME GOOD"), 1);
    EXPECT_EQ(said("BAD DISTANCE"), 0);
    EXPECT_TRUE(requestedOutro().ends_with("g.mp4")) << requestedOutro();
}

// The scene as the rules need it.
TEST_F(NightGolfTest, TheSceneHoldsWhatTheRulesNeed) {
    const auto types = g().askText->children.size();
    ASSERT_EQ(types, 3u);
    // Each question uses up one look, so with fewer looks than questions the draw would run out.
    EXPECT_GE(g().ball->children.size(), types) << "ball looks are drawn without repeats";
    EXPECT_EQ(g().cameleon->children.size(), g().ball->children.size() + 1);
    EXPECT_EQ(g().cameleon->CurrentChildIndex(), g().cameleon->children.size() - 1);
    for (const auto& look : g().ball->children) {
        // Checked first because the next line, like the catch itself, takes child 0 for granted.
        ASSERT_GE(look->childCount(), 1) << look->name();
        EXPECT_FALSE(look->child(0)->activeSelf()) << look->name() << ": the catch effect waits";
    }
    for (std::size_t t = 0; t < types; ++t) {
        auto* wordings =
            g().askText->children[t]->getComponent<TavroUtils::Visual::ObjectSequence>();
        ASSERT_NE(wordings, nullptr) << t;
        // The window table tells wordings 0, 1 and 2 apart for type 2, so that question needs
        // three; the others need at least one.
        EXPECT_GE(wordings->children.size(), t == 2 ? 3u : 1u) << t;
    }
    EXPECT_FALSE(g().highlight2->activeSelf());
    EXPECT_EQ(g().highlight1->parent(), g().baseballBat.get());
    EXPECT_EQ(g().highlight2->parent(), g().baseballBat.get());
    // Released untouched, the bat is short of every window.
    for (int t = 0; t < 3; ++t)
        for (int w = 0; w < 3; ++w) EXPECT_EQ(judgeAngle(t, w, batAngle()), Landing::Short);
    // The bat is at least 2 cm across on a 10-inch tablet (19.2 units are 22 cm).
    const auto* box = g().baseballBat->getComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    // One unit is 22 / 19.2, or about 1.15 cm, so the smaller side of the box must be at least
    // about 1.75 units.
    EXPECT_GE(std::min(box->size().x, box->size().y) * 22.0f / 19.2f, 2.0f);
    auto& follower = *engine().findObject("GameFrame")->getComponent<BaseballFollower>();
    // 9.6 is half of the 19.2 units in view, so the ball must lie within half a screen of the
    // camera's first position.
    EXPECT_LE(std::abs(follower.minX - g().ball->object().transform().position().x), 9.6f)
        << "the ball is seen at the start";
    // The same half screen at the other end: the camera standing at its right limit must still
    // show the spot where a long ball lands.
    EXPECT_GE(follower.maxX + 9.6f, g().goodDistance + 35) << "a long ball is seen landing";
    EXPECT_LE(follower.minX, follower.maxX);
    EXPECT_NE(engine().findObject("mask_left"), nullptr);
}

}  // namespace
