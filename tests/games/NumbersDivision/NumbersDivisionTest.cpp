// Division with prepared equations (cap1game3), played on its own scene through the real
// input path: the six equations drawn at the start, judging, the waits after a good answer,
// the end that keeps the pad refusing, and the celebration that goes on with the playlist.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/NumbersDivision/DivisionCelebration.h"
#include "games/NumbersDivision/NumbersDivision.h"
#include "src/sound/SoundManager.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap1game3::DivisionCelebration;
using Games::cap1game3::NumbersDivision;
using Outcome = tavro_test::GameFixture::Outcome;
using TavroUtils::Visual::ObjectSequence;

// Plays the division game inside the celebration that holds it and checks both through the
// fixture's taps. SetUp takes the celebration from the scene and the division game from the
// celebration, so it must succeed before a helper uses either pointer. A test presses a key of the
// pad, lets game time run, then reads the digits shown, the two equation counters, the log and the
// engine's input block. A good answer blocks input for two seconds, so tests that solve several
// equations in a row go through answerRight, which waits that long.
class NumbersDivisionTest : public tavro_test::GameFixture {
protected:
    NumbersDivisionTest() : GameFixture("cap1game3") {}

    // Both pointers are taken afresh on every call, and the last test relies on this when it opens
    // the scene a second time. The pointers do not own what they point to. A failed base SetUp
    // returns here, before a game that never opened is read.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        end = &GameFixture::game<DivisionCelebration>();
        game = end->game.get();
        ASSERT_NE(game, nullptr);
    }

    // The digit is used directly as the index into PadCiliders, so the keys must be stored in the
    // order 0 to 9. A digit outside the list makes at() throw.
    void press(int digit) { tap(*game->PadCiliders.at(static_cast<std::size_t>(digit))); }
    // CurentIndex moves on as soon as a good answer is judged, so straight after a right press
    // this already gives the quotient of the next equation.
    int quotient() const { return game->quotientOf(game->CurentIndex); }
    // A good answer and the two seconds until the pad takes the next one.
    void answerRight() {
        press(quotient());
        // The two extra steps take the clock past the two-second mark, so the wait is over when
        // the next press comes.
        run(2.0f + 2 * STEP);
    }
    bool padEnabled() { return !eng::Input::of(engine()).blocked(); }
    // The renderer is used without a null check, so the object passed must carry a SpriteRenderer.
    static float alphaOf(const eng::Object& object) {
        return object.getComponent<eng::SpriteRenderer>()->color().a;
    }
    // A display holds ten children, one a digit, and the index of the current child is the digit:
    // child 7 is current when 7 is shown.
    static int shown(const NumbersDivision::Display& d) {
        return static_cast<int>(d->CurrentChildIndex());
    }
    // Good and bad verdicts are added together, so a total that stays the same proves that a press
    // was not judged at all.
    int judged() const {
        return log.count(eng::LogLevel::Info, "Good Answer") +
               log.count(eng::LogLevel::Info, "Bad Answer");
    }

    DivisionCelebration* end = nullptr;
    NumbersDivision* game = nullptr;
};

TEST_F(NumbersDivisionTest, TheSceneHoldsSixEquationsTenKeysSixLayersAndSixSpots) {
    const std::size_t six = NumbersDivision::EQUATIONS;
    for (const auto* list : {&game->LeftZeciNumbers, &game->LeftUnitatiNumbers, &game->RightNumbers,
                             &game->NumberResul}) {
        ASSERT_EQ(list->size(), six);
        for (const auto& d : *list) {
            ASSERT_TRUE(d);
            EXPECT_EQ(d->children.size(), 10u);
        }
    }
    for (const auto* list :
         {&game->hideRezultat, &game->DisabledOperations, &game->Layers, &game->RobotPositions}) {
        ASSERT_EQ(list->size(), six);
        for (const auto& o : *list) EXPECT_TRUE(o);
    }
    ASSERT_EQ(game->PadCiliders.size(), 10u);
    const auto faces = game->NumPad->getComponentsInChildren<ObjectSequence>(true);
    ASSERT_EQ(faces.size(), 10u);
    // Face k must hang under key k and show digit k. This ties the order of the keys to their
    // digits, which press() depends on.
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_NE(game->PadCiliders[k]->getComponent<eng::Collider2D>(), nullptr);
        EXPECT_EQ(faces[k]->object().parent(), game->PadCiliders[k].get());
        EXPECT_EQ(faces[k]->CurrentChildIndex(), k);
    }
    EXPECT_TRUE(game->Robot);
    EXPECT_TRUE(game->StrechPsFx);
    // The celebration's continue button takes a child's finger (2 cm is 1.7 units), and its
    // close button sits where the game frame's does.
    ASSERT_TRUE(end->continueButton && end->closeButton);
    const auto* next = end->continueButton->getComponent<eng::CircleCollider2D>();
    ASSERT_NE(next, nullptr);
    // The limit is a diameter, so the radius is doubled: a radius of 0.85 is just enough.
    EXPECT_GE(next->radius() * 2, 1.7f);
    EXPECT_NE(end->closeButton->getComponent<eng::Collider2D>(), nullptr);
    const eng::Object* frameClose = engine().findObject("GameFrame/CloseButton");
    ASSERT_NE(frameClose, nullptr);
    EXPECT_EQ(end->closeButton->transform().position().x, frameClose->transform().position().x);
    EXPECT_EQ(end->closeButton->transform().position().y, frameClose->transform().position().y);
    EXPECT_FALSE(end->celebrating());
}

TEST_F(NumbersDivisionTest,
       EveryEquationHasThreeDistinctNonZeroDigitsAndDividesExactlyOverManySeeds) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        eng::random().seed(seed);
        for (int round = 0; round < 5; ++round) {
            for (int i = 0; i < NumbersDivision::EQUATIONS; ++i) {
                // Round 0 of seed 1 keeps the six equations drawn when the scene opened, so those
                // are checked too. Every later round draws equation i again before reading it,
                // which makes 1,200 equations looked at in all.
                if (round > 0 || seed > 1) game->Getnumbers(i);
                const auto index = static_cast<std::size_t>(i);
                const int tens = shown(game->LeftZeciNumbers[index]);
                const int units = shown(game->LeftUnitatiNumbers[index]);
                const int divisor = shown(game->RightNumbers[index]);
                // The text is built the way the game logs it: tens 3, units 6 and divisor 4 give
                // "36:4=9".
                const std::string eq = std::to_string(10 * tens + units) + ":" +
                                       std::to_string(divisor) + "=" +
                                       std::to_string(game->quotientOf(i));
                ASSERT_NE(tens, 0) << eq;
                ASSERT_NE(units, 0) << eq;
                // This must come before the remainder is taken below, because a remainder by zero
                // is undefined in C++.
                ASSERT_NE(divisor, 0) << eq;
                // A set drops repeats, so three different digits leave a size of 3, while 36:6
                // would leave {3, 6} and fail.
                ASSERT_EQ(std::set<int>({tens, units, divisor}).size(), 3u) << eq;
                ASSERT_EQ((10 * tens + units) % divisor, 0) << eq;
                ASSERT_GE(game->quotientOf(i), 2) << eq;
                ASSERT_LE(game->quotientOf(i), 9) << eq;
                ASSERT_TRUE(log.contains(eng::LogLevel::Info, eq) || (seed == 1 && round == 0))
                    << eq << " is logged";
                seen.insert(eq);
            }
        }
    }
    // Each of these divides exactly yet breaks a rule: 36:6 and 55:5 repeat a digit, 40:5 holds a
    // zero, and 22:2 repeats a digit and has a quotient above 9.
    for (const char* never : {"36:6=6", "40:5=8", "22:2=11", "55:5=11"})
        EXPECT_EQ(seen.count(never), 0u);
    EXPECT_GT(seen.size(), 15u) << "the draws reach many equations";
}

TEST_F(NumbersDivisionTest, OnlyTheFirstEquationIsShownAtTheStart) {
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(game->DisabledOperations[i]->activeSelf(), i == 0) << i;
        EXPECT_FALSE(game->hideRezultat[i]->activeSelf()) << i;
    }
    EXPECT_TRUE(padEnabled());
    EXPECT_FALSE(engine().findObject("GameFrame/Hearts")) << "no hearts in a game without lives";
}

TEST_F(NumbersDivisionTest, AWrongAnswerOnlyShowsTheWrongDigitUntilTheNextPress) {
    // The quotient of a later equation is no answer to the first.
    int other = -1;
    // Takes the first later equation whose quotient differs from the current one. If all six share
    // one quotient, other stays at -1 and the assertion stops the test.
    for (int i = 1; i < 6 && other < 0; ++i)
        if (game->quotientOf(i) != quotient()) other = game->quotientOf(i);
    ASSERT_GE(other, 0);
    press(other);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Bad Answer"), 1);
    EXPECT_TRUE(game->hideRezultat[0]->activeSelf());
    EXPECT_EQ(shown(game->NumberResul[0]), other);
    EXPECT_EQ(game->CurentIndex, 0);
    EXPECT_TRUE(padEnabled()) << "a wrong answer costs nothing and pauses nothing";
    run(1.0f);
    EXPECT_EQ(shown(game->NumberResul[0]), other) << "the wrong digit stays";
    const int next = other == 9 ? 8 : other + 1;
    press(next);
    EXPECT_EQ(shown(game->NumberResul[0]), next);
    EXPECT_EQ(plays("bad"), 2) << "every wrong press is heard wrong";
}

TEST_F(NumbersDivisionTest, AGoodAnswerFadesTheEquationAndTwoSecondsLaterShowsTheNext) {
    const eng::Vec3 spot0 = game->RobotPositions[0]->transform().position();
    press(quotient());
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Good Answer"), 1);
    EXPECT_TRUE(game->hideRezultat[0]->activeSelf());
    // The two counters part here: CurentIndex names the next equation at once, while index stays
    // on the answered one until the wait ends.
    EXPECT_EQ(game->CurentIndex, 1);
    EXPECT_EQ(game->index, 0);
    EXPECT_FALSE(padEnabled());

    run(0.75f);
    // Half the opacity after 0.75 s fits an even fade of 1.5 s, which ends before the next
    // equation appears.
    EXPECT_NEAR(alphaOf(*game->Layers[0]), 0.5f, 0.05f);
    EXPECT_NEAR(alphaOf(*game->DisabledOperations[0]), 0.5f, 0.05f);
    EXPECT_FALSE(game->DisabledOperations[1]->activeSelf());
    // quotient() now belongs to the second equation, so this press would be judged good if the pad
    // heard it.
    press(quotient());
    EXPECT_EQ(judged(), 1) << "no press during the wait";

    run(1.25f + STEP);
    EXPECT_TRUE(game->DisabledOperations[1]->activeSelf());
    EXPECT_FALSE(game->Layers[0]->activeSelf());
    EXPECT_EQ(game->index, 1);
    EXPECT_TRUE(padEnabled());
    run(1.0f);
    EXPECT_NEAR(game->Robot->transform().position().x, spot0.x, 1e-3f);
}

TEST_F(NumbersDivisionTest, AfterTheSixthAnswerThePadRefusesAndTheCelebrationGoesOn) {
    for (const std::string button : {"continue", "close"}) {
        SCOPED_TRACE(button);
        if (button == "close") {
            // The first pass ended the game, so the scene is opened again for the other button.
            // The counts of one below hold only if the log and the sounds start afresh too.
            ASSERT_NO_FATAL_FAILURE(SetUp());
        }
        for (int i = 0; i < 5; ++i) answerRight();
        EXPECT_FALSE(log.contains(eng::LogLevel::Info, "END GAME, GOOD"));
        press(quotient());
        EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME, GOOD"), 1);
        EXPECT_TRUE(game->ended());
        EXPECT_EQ(outcome(), Outcome::Playing) << "the division game has no end of its own";

        // Waits out the usual two-second pause first, so the refusal that follows comes from the
        // end of the game and not from that pause.
        run(2.0f + STEP);
        const int judgedBefore = judged();
        press(1);
        EXPECT_EQ(judged(), judgedBefore) << "the pad accepts nothing";
        run(1.0f + STEP);
        // Three seconds after the sixth answer the robot must stand at the last spot, with the
        // celebration already showing.
        const eng::Vec3 last = game->RobotPositions[5]->transform().position();
        EXPECT_NEAR(game->Robot->transform().position().x, last.x, 1e-3f);
        ASSERT_TRUE(end->celebrating());
        EXPECT_FALSE(game->NumPad->activeSelf());
        EXPECT_EQ(plays("fanfare"), 1);

        tap(button == "close" ? *end->closeButton : *end->continueButton);
        EXPECT_EQ(outcome(), Outcome::Won);
        EXPECT_TRUE(requestedOutro().ends_with("o3g.mp4")) << requestedOutro();
    }
}

}  // namespace
