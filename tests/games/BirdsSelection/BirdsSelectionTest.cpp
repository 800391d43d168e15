// The three-digit birds (cap3game2), played on its own scene through the real input path:
// the operations it draws, the result typed units first, good and wrong answers, the win
// a second after the sixth good answer, the loss, and what the scene must hold.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "games/BirdsSelection/BirdsSelection.h"
#include "games/CalculationDisplay/CalculationDiplay.h"
#include "src/sound/SoundManager.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::Calculation;
using Games::CalculationDiplay;
using Games::cap3game2::BirdsSelection;
using Outcome = tavro_test::GameFixture::Outcome;
using TavroUtils::Visual::ObjectSequence;

// Each test taps the pad, lets simulated time pass with run() and then compares the game's fields,
// the log, the sounds and the scene objects. Delays are tested from both sides: just before the
// time nothing has changed, just after it the change is there.
class BirdsSelectionTest : public tavro_test::GameFixture {
protected:
    BirdsSelectionTest() : GameFixture("cap3game2") {}

    void SetUp() override {
        // A fatal failure inside the base SetUp() returns from that function alone. The wrapper
        // ends this one too, so the game is not looked up in a scene that failed to load.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        game = &GameFixture::game<BirdsSelection>();
    }

    // The digit doubles as the index of its key, so the keys must lie in the pad in the order 0 to
    // 9.
    void press(int digit) { tap(*game->numPad.at(static_cast<std::size_t>(digit))); }
    // The result's digits, units first, as the child types them.
    void type(int result) {
        // For 764 the places 1, 10 and 100 give 764 % 10 = 4, 76 % 10 = 6 and 7 % 10 = 7. There
        // are three presses whatever the number, zeros included, because the verdict waits for the
        // third digit.
        for (int place = 1; place <= 100; place *= 10) press(result / place % 10);
    }
    // One more than the right result, except at 999, where 1000 would need a fourth digit that
    // type() does not press.
    int wrongResult() const { return game->rezultat == 999 ? 998 : game->rezultat + 1; }
    bool padEnabled() { return !eng::Input::of(engine()).blocked(); }
    // The child index stands for the digit, which holds as long as a display's ten children lie in
    // the order 0 to 9.
    static int shown(const BirdsSelection::DigitDisplay& d) {
        return static_cast<int>(d->CurrentChildIndex());
    }
    // An empty entry needs three things at once: the digits hidden, the backgrounds behind them
    // back, and the three place flags raised again. One slot left over is enough for false.
    bool entryEmpty() const {
        for (int i = 0; i < 3; ++i) {
            const auto place = static_cast<std::size_t>(i);
            if (game->ResultNumbers[place]->activeSelf() || !game->backWell[place]->activeSelf())
                return false;
        }
        return game->unitati_active && game->zeci_active && game->sute_Active;
    }
    int effects(const std::string& name) {
        int n = 0;
        for (eng::Object* root : engine().rootObjects())
            if (root->name().starts_with(name)) ++n;
        return n;
    }

    BirdsSelection* game = nullptr;
};

TEST_F(BirdsSelectionTest, TheSceneHoldsSixBirdsTenKeysSixBlocksAndTheirPlaces) {
    ASSERT_TRUE(game->birds);
    EXPECT_GE(game->birds->children.size(), 6u) << "one bird per question, never repeated";
    ASSERT_TRUE(game->operators);
    EXPECT_GE(game->operators->children.size(), 2u);
    for (const auto* d :
         {&game->firstNumberSute, &game->FirstnumbersZeci, &game->FirstNumbersUnitati,
          &game->secondNumberSute, &game->SecondNumbersZeci, &game->SecondNumbersUnitati,
          &game->ResultNumberUnitati, &game->ResultNumbersZeci, &game->ResultNumbersSute}) {
        ASSERT_TRUE(*d);
        EXPECT_EQ((*d)->children.size(), 10u);
    }
    ASSERT_EQ(game->ResultNumbers.size(), 3u);
    ASSERT_EQ(game->backWell.size(), 3u);
    ASSERT_EQ(game->CorectAnswerBlocks.size(), 6u);
    ASSERT_EQ(game->GoToPosition.size(), 6u);
    ASSERT_EQ(game->numPad.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_NE(game->numPad[k]->getComponent<eng::Collider2D>(), nullptr);
        const auto* face = game->numPad[k]->getComponentInChildren<ObjectSequence>(true);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->CurrentChildIndex(), k) << "key " << k << " shows the digit it enters";
    }
    EXPECT_TRUE(game->punchSmothFX && game->StarsYelowFX);
    EXPECT_TRUE(game->boxOperation && game->Pasari && game->back);
}

TEST_F(BirdsSelectionTest, EveryOperationHasAThreeDigitResultAndNoCarryOrBorrowOverManySeeds) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeding anew makes a failing operation repeatable. 40 seeds with 10 draws each give 400
        // operations.
        eng::random().seed(seed);
        for (int question = 0; question < 10; ++question) {
            game->DrawOperation();
            const int a = game->FirstResult, b = game->SecondResult;
            const bool sum = game->isAddition();
            const std::string text = std::to_string(a) + (sum ? "+" : "-") + std::to_string(b) +
                                     "=" + std::to_string(game->rezultat);
            ASSERT_GE(a, 100) << text;
            ASSERT_GE(b, 100) << text;
            ASSERT_EQ(game->rezultat, sum ? a + b : a - b) << text;
            ASSERT_GE(game->rezultat, 100) << text;
            ASSERT_LE(game->rezultat, 999) << text;
            ASSERT_FALSE(CalculationDiplay::HasTrecerePesteOrdin({a, b, game->rezultat, sum}))
                << text;
            if (!sum) {
                // Without a borrow the hundreds are subtracted on their own, so 764-241 has 7 - 2
                // = 5 hundreds. Equal hundreds, as in 264-241=23, would leave a result shorter
                // than three digits.
                ASSERT_GT(a / 100, b / 100) << text << ": never equal hundreds";
            }
            // Rebuilds the operand from its three displays, 523 as 100 * 5 + 10 * 2 + 3, so a
            // digit drawn in the wrong place is noticed.
            ASSERT_EQ(100 * shown(game->firstNumberSute) + 10 * shown(game->FirstnumbersZeci) +
                          shown(game->FirstNumbersUnitati),
                      a);
            ASSERT_EQ(100 * shown(game->secondNumberSute) + 10 * shown(game->SecondNumbersZeci) +
                          shown(game->SecondNumbersUnitati),
                      b);
            ASSERT_TRUE(log.contains(eng::LogLevel::Info, text)) << text;
            seen.insert(text);
        }
    }
    // The set drops repeated texts, so a generator stuck on a few values would fail here.
    EXPECT_GT(seen.size(), 300u);
    bool sums = false, differences = false;
    for (const std::string& t : seen)
        (t.find('+') != std::string::npos ? sums : differences) = true;
    EXPECT_TRUE(sums && differences);
}

TEST_F(BirdsSelectionTest, TheResultIsTypedUnitsFirstAndJudgedOnTheThirdDigit) {
    // 523+241 asked: 4, 6, 7 make 764.
    game->FirstResult = 523;
    game->SecondResult = 241;
    // Child 0 is the plus sign. rezultat is left as it was drawn, so the good verdict expected
    // below has to come from the two operands and the sign.
    game->operators->setCurrentChildIndex(0);
    press(4);
    EXPECT_TRUE(game->ResultNumbers[2]->activeSelf());
    EXPECT_FALSE(game->backWell[2]->activeSelf());
    EXPECT_FALSE(game->ResultNumbers[1]->activeSelf());
    EXPECT_EQ(shown(game->ResultNumberUnitati), 4);
    press(6);
    EXPECT_EQ(shown(game->ResultNumbersZeci), 6);
    EXPECT_EQ(plays("click"), 2) << "the first two digits click";
    EXPECT_TRUE(padEnabled());
    press(7);
    EXPECT_EQ(game->FinallResult, 764);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Good Response"), 1);
    EXPECT_EQ(plays("good"), 1);
    EXPECT_EQ(plays("click"), 2) << "the third digit plays the verdict instead";
    EXPECT_FALSE(padEnabled());
    EXPECT_EQ(effects("Puff"), 3) << "every press puffs on its key";
}

TEST_F(BirdsSelectionTest,
       AGoodAnswerBouncesABlockIntoPlaceAndBringsANewQuestionThreeSecondsLater) {
    const eng::Vec3 place = game->GoToPosition[0]->transform().position();
    eng::Object& block = *game->CorectAnswerBlocks[0];
    const float startY = block.transform().position().y;
    type(game->rezultat);
    EXPECT_EQ(game->goodValue, 1);
    run(0.5f);
    EXPECT_LT(block.transform().position().y, startY);
    run(0.5f + STEP);
    EXPECT_NEAR(block.transform().position().x, place.x, 1e-3f);
    EXPECT_NEAR(block.transform().position().y, place.y, 1e-3f);
    EXPECT_EQ(effects("StarBurst"), 1) << "sparkles where the block landed";
    EXPECT_EQ(game->CorectAnswerBlocks[1]->transform().position().y, startY);

    // Clearing here leaves the next question's line as the sole entry, which the exact comparison
    // at the end needs.
    log.clear();
    // Counted from the answer this reaches 2.9 seconds and one step; the next run passes the third
    // second.
    run(1.9f);
    EXPECT_FALSE(padEnabled());
    EXPECT_TRUE(log.texts(eng::LogLevel::Info).empty());
    run(0.1f + 2 * STEP);
    EXPECT_TRUE(padEnabled());
    EXPECT_TRUE(entryEmpty());
    const std::string asked = std::to_string(game->FirstResult) + (game->isAddition() ? "+" : "-") +
                              std::to_string(game->SecondResult) + "=" +
                              std::to_string(game->rezultat);
    EXPECT_EQ(log.texts(eng::LogLevel::Info), std::vector<std::string>{asked});
}

TEST_F(BirdsSelectionTest, AWrongAnswerCostsAHeartAndClearsTheEntryTwoSecondsLater) {
    const int asked = game->rezultat;
    type(wrongResult());
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Bad Response"), 1);
    EXPECT_EQ(game->lifes->_currentLifes, 2);
    EXPECT_EQ(plays("bad"), 1);
    EXPECT_FALSE(padEnabled());
    run(1.9f);
    EXPECT_FALSE(entryEmpty()) << "the wrong entry stays for two seconds";
    run(0.1f + 2 * STEP);
    EXPECT_TRUE(entryEmpty());
    EXPECT_TRUE(padEnabled());
    EXPECT_EQ(game->rezultat, asked) << "the question is kept";
    EXPECT_EQ(game->goodValue, 0);
}

TEST_F(BirdsSelectionTest, SixGoodAnswersWinOneSecondAfterTheLastWithSixDifferentBirds) {
    std::set<int> birds;
    for (int i = 0; i < 6; ++i) {
        // Noted before typing, because the next question replaces the index.
        birds.insert(game->Birds_index);
        type(game->rezultat);
        // The pad is blocked until the next question comes, so an earlier tap would be lost. After
        // the sixth answer there is no wait, and the one-second delay is measured from here.
        if (i < 5) run(3.0f + 2 * STEP);
    }
    EXPECT_EQ(birds.size(), 6u) << "no bird is shown twice";
    EXPECT_EQ(outcome(), Outcome::Playing);
    run(1.0f - STEP);
    EXPECT_EQ(outcome(), Outcome::Playing);
    log.clear();
    run(2 * STEP);
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "END GAME , GOOD"));
    EXPECT_TRUE(requestedOutro().ends_with("o2g.mp4")) << requestedOutro();
    EXPECT_FALSE(game->boxOperation->activeSelf());
    EXPECT_FALSE(game->Pasari->activeSelf());
    EXPECT_FALSE(game->back->activeSelf());
    // This reaches four seconds and a step after the sixth answer, beyond the three after which a
    // good answer brings the next question. Question lines carry an equals sign, so none may turn
    // up.
    run(3.0f);
    for (const std::string& line : log.texts(eng::LogLevel::Info))
        EXPECT_EQ(line.find('='), std::string::npos) << line << ": no new question is prepared";
}

TEST_F(BirdsSelectionTest, ThreeWrongAnswersLoseTheGame) {
    for (int miss = 1; miss <= 3; ++miss) {
        type(wrongResult());
        EXPECT_EQ(outcome(), miss == 3 ? Outcome::Lost : Outcome::Playing) << miss;
        // Lets the two-second clearing finish, so that the pad takes the next wrong entry. The
        // loss itself is already there at the third verdict.
        run(2.0f + 2 * STEP);
    }
    EXPECT_TRUE(requestedOutro().ends_with("o2b.mp4")) << requestedOutro();
}

}  // namespace
