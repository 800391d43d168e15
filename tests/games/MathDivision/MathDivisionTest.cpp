// The division path (cap1game2), played on its own scene through the real input path: the
// equations it draws, how presses are judged, the waits after a good answer, lives, the
// win and the loss, and what the scene must hold.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/MathDivision/MathDivision.h"
#include "src/sound/SoundManager.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap1game2::MathDivision;
using Outcome = tavro_test::GameFixture::Outcome;
using TavroUtils::Visual::ObjectSequence;

// Keeps a pointer to the running game and presses its number keys, reading the digits back from
// the child index of each display.
class MathDivisionTest : public tavro_test::GameFixture {
protected:
    MathDivisionTest() : GameFixture("cap1game2") {}

    void SetUp() override {
        // The base class has to open the scene before the game can be looked up, and a failure
        // there ends the set-up before the pointer is used.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        // The qualified name is needed because the member called game hides the base class's
        // function of the same name.
        game = &GameFixture::game<MathDivision>();
    }

    // Key k enters digit k, so the digit is the index. A value outside 0 to 9 makes at() throw.
    void press(int digit) { tap(*game->padColliders.at(static_cast<std::size_t>(digit))); }
    // Gives one digit that is never the answer: 8 when the answer is 9, otherwise the next one up,
    // so an answer of 4 gives 5.
    int wrong() const { return game->suma == 9 ? 8 : game->suma + 1; }
    // A good answer and the seconds until the pad takes the next one.
    void answerRight() {
        press(game->suma);
        // Longer than the two seconds until the next equation shows, with two frames to spare.
        run(3.0f + 2 * STEP);
    }
    // The pause is a block on the engine's input as a whole, not a state of the single keys.
    bool padEnabled() { return !eng::Input::of(engine()).blocked(); }
    static float alphaOf(const eng::Object& object) {
        return object.getComponent<eng::SpriteRenderer>()->color().a;
    }
    // Place 0 is the leading digit. Inactive displays are searched too, so a digit can be read
    // before its equation is shown.
    int shown(const eng::Object& holder, int place) const {
        return static_cast<int>(holder.getComponentsInChildren<ObjectSequence>(true)
                                    .at(static_cast<std::size_t>(place))
                                    ->CurrentChildIndex());
    }

    // Not owned; it points into the scene opened by the fixture and is set in SetUp.
    MathDivision* game = nullptr;
};

TEST_F(MathDivisionTest, TheSceneHoldsSixEquationsTenKeysSixLayersAndSixSpots) {
    const std::size_t six = MathDivision::EQUATIONS;
    for (const auto* list :
         {&game->FirstNumberEquations, &game->SecondNumberEquations, &game->operand,
          &game->RezultatNumbers, &game->layers, &game->RobotPosition}) {
        // An ASSERT, since the loops below index these lists up to six.
        ASSERT_EQ(list->size(), six);
        for (const auto& o : *list) EXPECT_TRUE(o);
    }
    ASSERT_EQ(game->RezultatIndex.size(), six);
    for (std::size_t i = 0; i < six; ++i) {
        // The dividend has two digits and so two displays; the divisor has one.
        EXPECT_EQ(
            game->FirstNumberEquations[i]->getComponentsInChildren<ObjectSequence>(true).size(),
            2u);
        EXPECT_EQ(
            game->SecondNumberEquations[i]->getComponentsInChildren<ObjectSequence>(true).size(),
            1u);
        // Digits 0 to 9, and a question mark shown until the first press.
        ASSERT_TRUE(game->RezultatIndex[i]);
        ASSERT_EQ(game->RezultatIndex[i]->children.size(), 11u);
        EXPECT_EQ(game->RezultatIndex[i]->CurrentChildIndex(), 10u);
        EXPECT_EQ(game->RezultatIndex[i]->CurrentChild()->name(), "Ask");
        EXPECT_FALSE(game->layers[i]->getComponentsInChildren<eng::SpriteRenderer>(true).empty());
    }
    ASSERT_EQ(game->padColliders.size(), 10u);
    const auto faces = game->numberPad->getComponentsInChildren<ObjectSequence>(true);
    ASSERT_EQ(faces.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        // The faces are collected from the whole pad, the keys from their own list. Both must be
        // in the same order, or a press on the key showing 7 would enter another digit.
        EXPECT_NE(game->padColliders[k]->getComponent<eng::Collider2D>(), nullptr);
        EXPECT_EQ(faces[k]->object().parent(), game->padColliders[k].get())
            << "key " << k << " shows the digit it enters";
        EXPECT_EQ(faces[k]->CurrentChildIndex(), k);
    }
    EXPECT_TRUE(game->Robot);
    EXPECT_TRUE(game->StrechFX);
}

TEST_F(MathDivisionTest, EveryEquationDividesExactlyWithAQuotientOfTwoToNineOverManySeeds) {
    std::set<int> dividends;
    // 40 seeds with 25 draws each make 1000 equations, and fixed seeds make them the same on every
    // run.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        eng::random().seed(seed);
        for (int turn = 0; turn < 25; ++turn) {
            // No answer is given between the draws, so each one refills the first equation's
            // displays, which is why index 0 is read below.
            game->DoStart();
            ASSERT_GE(game->N1Index, 10);
            ASSERT_LE(game->N1Index, 99);
            ASSERT_GE(game->N2Index, 1);
            ASSERT_LE(game->N2Index, 9);
            // Checked by multiplying, which proves there is no remainder; an integer division
            // would hide one.
            ASSERT_EQ(game->N1Index, game->N2Index * game->suma)
                << game->N1Index << "/" << game->N2Index;
            ASSERT_GE(game->suma, 2);
            ASSERT_LE(game->suma, 9);
            // The displays must agree with the numbers: for 42 they show 4 and 2, and 10 * 4 + 2
            // is 42 again.
            ASSERT_EQ(10 * shown(*game->FirstNumberEquations[0], 0) +
                          shown(*game->FirstNumberEquations[0], 1),
                      game->N1Index);
            ASSERT_EQ(shown(*game->SecondNumberEquations[0], 0), game->N2Index);
            dividends.insert(game->N1Index);
        }
    }
    // These are all primes above 9, and such a number is never the product of two single digits.
    for (int never : {97, 11, 13, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89})
        EXPECT_EQ(dividends.count(never), 0u) << never;
    // Only 27 different two-digit dividends fit the ranges above, so more than 20 means that most
    // of them turn up.
    EXPECT_GT(dividends.size(), 20u) << "the draws reach many dividends";
}

TEST_F(MathDivisionTest, OnlyTheFirstEquationIsShownAtTheStartAndItIsLogged) {
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(game->operand[i]->activeSelf(), i == 0) << i;
        EXPECT_FALSE(game->RezultatNumbers[i]->activeSelf()) << i;
    }
    const std::string line = std::to_string(game->N1Index) + "/" + std::to_string(game->N2Index) +
                             "=" + std::to_string(game->suma);
    // A second draw is made here and its line is looked for in the log; the first equation is only
    // quoted if the check fails.
    game->DoStart();
    const std::string again = std::to_string(game->N1Index) + "/" + std::to_string(game->N2Index) +
                              "=" + std::to_string(game->suma);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, again)) << again << " (first was " << line << ")";
}

TEST_F(MathDivisionTest, ASameWrongDigitCostsOneLifeAndADifferentOneAnother) {
    const int first = wrong();
    press(first);
    EXPECT_EQ(game->lifes->_currentLifes, 2);
    EXPECT_EQ(game->RezultatIndex[0]->CurrentChildIndex(), static_cast<unsigned>(first))
        << "the wrong digit stays in the answer display";
    // The display is visible while the holder is not, so it must not be placed beneath the holder.
    EXPECT_TRUE(game->RezultatIndex[0]->object().activeInHierarchy()) << "where the child sees it";
    EXPECT_FALSE(game->RezultatNumbers[0]->activeSelf()) << "the holder waits for the good answer";
    EXPECT_TRUE(padEnabled()) << "a wrong answer does not pause the pad";
    // Clicks are compared with the count so far, because the first press may have sounded one as
    // well.
    const int clicks = plays("click");
    press(first);
    EXPECT_EQ(game->lifes->_currentLifes, 2) << "the same wrong digit again costs nothing";
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Bad Click"), 1);
    EXPECT_EQ(plays("bad"), 1) << "nor says it is wrong again";
    EXPECT_EQ(plays("click"), clicks + 1) << "but is still heard, as a click";

    // Finds a digit that is neither the answer nor the first wrong one. With answer 5, first is 6
    // and second 7; with answer 8, first is 9 and second 7; with answer 9, first is 8, the next
    // would be the answer, so 10 % 10 gives 0.
    const int second = first == 9 ? 7 : (first + 1 == game->suma ? first + 2 : first + 1) % 10;
    ASSERT_NE(second, game->suma);
    press(second);
    EXPECT_EQ(game->lifes->_currentLifes, 1);
    EXPECT_EQ(outcome(), Outcome::Playing);

    answerRight();
    press(first);
    // The old wrong digit may happen to be the new answer, and then no life is lost. Otherwise it
    // must cost the last one, which shows that the list of tried digits was emptied.
    EXPECT_EQ(game->lifes->_currentLifes, first == game->suma ? 1 : 0)
        << "each question starts with no wrong digits";
}

TEST_F(MathDivisionTest, AGoodAnswerClearsTheEquationMovesTheRobotAndShowsTheNextOne) {
    const eng::Vec3 spot0 = game->RobotPosition[0]->transform().position();
    press(game->suma);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Good Click"));
    EXPECT_EQ(plays("good"), 1);
    EXPECT_TRUE(game->RezultatNumbers[0]->activeSelf());
    // The index moves on at once, two seconds before the next equation can be seen.
    EXPECT_EQ(game->eqIndex, 1);
    EXPECT_FALSE(padEnabled()) << "no press during the clearing";

    // Half of the 1.5 s fade, so the alpha should be about 0.5.
    run(0.75f);
    eng::Object& bush = *game->layers[0];
    EXPECT_NEAR(alphaOf(bush), 0.5f, 0.05f) << "the layer fades over 1.5 s";
    EXPECT_NEAR(alphaOf(*game->operand[0]), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(alphaOf(*game->layers[1]), 1.0f);

    run(0.25f + STEP);
    // The layer is switched off before its fade is over: after one second its alpha would still be
    // about a third.
    EXPECT_FALSE(bush.activeSelf()) << "hidden after one second";
    EXPECT_EQ(game->layerIndex, 1);
    run(1.0f);
    EXPECT_NEAR(game->Robot->transform().position().x, spot0.x, 1e-3f);
    EXPECT_NEAR(game->Robot->transform().position().y, spot0.y, 1e-3f);
    EXPECT_TRUE(game->operand[1]->activeSelf()) << "the next equation after two seconds";
    EXPECT_TRUE(padEnabled()) << "the pad takes presses as soon as the equation shows";
}

TEST_F(MathDivisionTest, APressWhileTheEquationClearsIsNotReceived) {
    press(game->suma);
    // Well inside the two seconds in which input is blocked.
    run(1.5f);
    const int livesBefore = game->lifes->_currentLifes;
    // Answers are 2 to 9, so this presses 1, which would cost a life if it got through; the digit
    // pressed after it would count as a good answer.
    press(game->suma == 1 ? 2 : 1);
    press(game->suma);
    EXPECT_EQ(game->lifes->_currentLifes, livesBefore);
    EXPECT_EQ(game->eqIndex, 1);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Good Click"), 1);
}

TEST_F(MathDivisionTest, ARightDigitPressedOnTheNextEquationAsItShowsIsTaken) {
    press(game->suma);
    // The first frame in which the next equation is on the screen.
    while (!game->operand[1]->activeSelf()) frame();
    // The answer is read again after the wait, because it now belongs to the second equation.
    press(game->suma);
    EXPECT_EQ(game->eqIndex, 2) << "the right digit answers the shown equation";
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Good Click"), 2);
    EXPECT_EQ(plays("good"), 2);
}

TEST_F(MathDivisionTest, TheSixthGoodAnswerWinsOnceTheRobotStandsAtTheFlag) {
    for (int i = 0; i < 5; ++i) answerRight();
    EXPECT_EQ(plays("good"), 5);
    EXPECT_TRUE(game->operand[5]->activeSelf());
    EXPECT_EQ(outcome(), Outcome::Playing);
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "END GAME, GOOD"));

    press(game->suma);
    // The end is logged with the press itself, while the outcome follows only after the robot's
    // walk.
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME, GOOD"), 1);
    EXPECT_EQ(plays("good"), 6) << "the sixth answer is heard right too";
    EXPECT_FALSE(game->CanClick);
    // The index returns to 0 instead of reaching 6, which would lie past the end of the
    // six-element lists.
    EXPECT_EQ(game->eqIndex, 0);
    // 1.9 s and then 2.1 s enclose the two-second walk to the flag.
    run(1.9f);
    EXPECT_EQ(outcome(), Outcome::Playing) << "the robot is still on its way to the flag";
    run(0.2f);
    EXPECT_EQ(outcome(), Outcome::Won);
    const eng::Vec3 flag = game->RobotPosition.back()->transform().position();
    EXPECT_NEAR(game->Robot->transform().position().x, flag.x, 1e-3f);
    EXPECT_NEAR(game->Robot->transform().position().y, flag.y, 1e-3f);
    EXPECT_TRUE(requestedOutro().ends_with("o2g.mp4")) << requestedOutro();

    run(2.0f);
    const eng::Vec3 last = game->RobotPosition[5]->transform().position();
    EXPECT_NEAR(game->Robot->transform().position().x, last.x, 1e-3f) << "the robot ends on spot 5";
    // Setting up an equation writes a log line, so an empty log after this point shows that none
    // was started after the win.
    log.clear();
    run(1.5f);
    EXPECT_TRUE(log.texts(eng::LogLevel::Info).empty()) << "no further equation is set up";
}

TEST_F(MathDivisionTest, ThreeDistinctWrongDigitsLoseTheGame) {
    int misses = 0;
    // Goes up from 0 and leaves out the answer, so the three digits differ and each costs a life.
    // With answer 2 they are 0, 1 and 3.
    for (int digit = 0; misses < 3; ++digit) {
        if (digit == game->suma) continue;
        press(digit);
        ++misses;
        // The loss comes with the third press itself, with no time run in between.
        EXPECT_EQ(outcome(), misses == 3 ? Outcome::Lost : Outcome::Playing) << misses;
    }
    EXPECT_TRUE(requestedOutro().ends_with("o2b.mp4")) << requestedOutro();
}

}  // namespace
