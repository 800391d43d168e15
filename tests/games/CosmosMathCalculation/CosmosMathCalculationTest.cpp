// The space division game, played on its own scene: the facts it draws, how presses on
// the pad are judged, the waits between turns, lives and the end of the game.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/script_driver.h"
#include "games/CosmosMathCalculation/CosmosMathCalculation.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"
#include "tests/engine/platform/sdl_events.h"
#include "tests/games/support/GameFixture.h"

using TavroUtils::Interface::MovieConfig;

namespace {

using Games::cap1game1::CosmosMathCalculation;

// The game scene alone over the book's content: no other scene exists, so the outro
// that die() asks for is refused and the game stays to be looked at.
class SpaceDivisionTest : public tavro_test::GameFixture {
protected:
    SpaceDivisionTest() : GameFixture("cap1game1") {}

    // A fatal failure in the base SetUp returns from here at once, leaving game null, and the
    // framework then skips the test body, so tests may use game without checking it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        game = &GameFixture::game<CosmosMathCalculation>();
    }
    // Opens the scene again and fetches the component again, because the pointer held until then
    // came from the earlier opening. The assertion returns only from this helper, so callers wrap
    // the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void reopen() {
        ASSERT_NO_FATAL_FAILURE(openGame());
        game = &GameFixture::game<CosmosMathCalculation>();
    }

    // The position in padColliders is the digit the key enters, which the test of the pad faces
    // confirms.
    void press(int digit) { tap(*game->padColliders[static_cast<std::size_t>(digit)]); }
    int asked() const { return static_cast<int>(game->operationsIndex->CurrentChildIndex()); }
    // Overrides which of the three facts is asked, so that a test need not depend on the drawn
    // order. The numbers in the facts stay as they were drawn.
    void ask(int fact) { game->operationsIndex->setCurrentChildIndex(fact); }
    // The presses that answer the asked fact.
    std::vector<int> rightAnswer() const {
        // Each fact hides a different part of its division. Fact 0 wants the quotient and fact 1
        // the divisor, one press each; the remaining one wants the two-digit dividend.
        switch (asked()) {
            case 0:
                return {game->getSumaForFO};
            case 1:
                return {game->NumberIndexSingleSO};
            default:
                // Tens first, then units: 42 gives the presses 4 and 2.
                return {game->NumberIndexTO / 10, game->NumberIndexTO % 10};
        }
    }
    // Changes only the last key, so a bad answer has as many presses as the right one and is
    // judged at the same point. For 42 it gives 4 and 3; a right digit of 9 wraps round to 0,
    // which keeps the key on the pad.
    std::vector<int> wrongAnswer() const {
        std::vector<int> keys = rightAnswer();
        keys.back() = (keys.back() + 1) % 10;
        return keys;
    }
    // Adds no wait between the presses, since the pad stays enabled after the tens digit of the
    // third fact.
    void answer(const std::vector<int>& keys) {
        for (int k : keys) press(k);
    }
    // Whether the pad takes a press now: the game pauses its input during every wait.
    bool padEnabled() { return !eng::Input::of(engine()).blocked(); }
    // How often a clip has been played: each play makes a source of its own.
    int judged() const {
        // Counts judged answers by the line the game logs for each, good or bad. Clearing the log
        // starts the count again.
        return log.count(eng::LogLevel::Info, "Good Click") +
               log.count(eng::LogLevel::Info, "Bad Click");
    }
    // Reads the sprite of the digit on show, not of its hidden siblings.
    float alphaOf(const CosmosMathCalculation::Digits& display) const {
        return display->CurrentChild()->getComponent<eng::SpriteRenderer>()->color().a;
    }

    // Not owned here. It is valid only for the scene as last opened, so whatever opens the game
    // again must also set it again.
    CosmosMathCalculation* game = nullptr;
};

// Calls DoStart directly to draw 300 sets of facts without playing the turns or sitting through
// their waits.
TEST_F(SpaceDivisionTest, EveryDrawnFactDividesExactlyAndIsShownAsDrawn) {
    std::set<int> dividends;
    for (int turn = 0; turn < 300; ++turn) {
        // The first pass checks the facts drawn when the scene opened, before any redraw.
        if (turn > 0) game->DoStart();
        // The divisors of the first and third facts are read back from their displays, where the
        // index of the child on show is the digit itself.
        const int divisorFO =
            static_cast<int>(game->SecondNumberFromFirstOperation->CurrentChildIndex());
        const int divisorTO =
            static_cast<int>(game->SecondNumberFromThirdOperation->CurrentChildIndex());
        // The second fact takes its divisor from the field its answer is judged by, because that
        // is the number the player has to find.
        const struct {
            int dividend, divisor, quotient;
        } facts[] = {{game->NumberIndexFO, divisorFO, game->getSumaForFO},
                     {game->NumberIndexSO, game->NumberIndexSingleSO, game->getSumaForSO},
                     {game->NumberIndexTO, divisorTO, game->getSumaForTO}};
        for (const auto& f : facts) {
            ASSERT_GE(f.dividend, 10);
            ASSERT_LE(f.dividend, 99);
            // For 56 with divisor 7 the quotient must be 8. A remainder lost in an integer
            // division would show here, as 57 is not 7 x 8.
            ASSERT_EQ(f.dividend, f.divisor * f.quotient) << f.dividend << " / " << f.divisor;
            ASSERT_GE(f.quotient, 2);
            ASSERT_LE(f.quotient, 9);
            dividends.insert(f.dividend);
        }
        // A dividend of 56 must show child 5 in the tens place and child 6 in the units place.
        ASSERT_EQ(game->firstNumberFromFirstOperation[0]->CurrentChildIndex(),
                  static_cast<unsigned>(game->NumberIndexFO / 10));
        ASSERT_EQ(game->firstNumberFromFirstOperation[1]->CurrentChildIndex(),
                  static_cast<unsigned>(game->NumberIndexFO % 10));
        ASSERT_EQ(game->FirstNumberFromSecondOperation[0]->CurrentChildIndex(),
                  static_cast<unsigned>(game->NumberIndexSO / 10));
        ASSERT_EQ(game->FirstNumberFromSecondOperation[1]->CurrentChildIndex(),
                  static_cast<unsigned>(game->NumberIndexSO % 10));
        // The second and third facts ask for another number, so their quotients are on show from
        // the start and must match the draw.
        ASSERT_EQ(game->rezultatFromSO->CurrentChildIndex(),
                  static_cast<unsigned>(game->getSumaForSO));
        ASSERT_EQ(game->rezultatFromTO->CurrentChildIndex(),
                  static_cast<unsigned>(game->getSumaForTO));
    }
    // Primes and numbers whose only one-digit divisors give two-digit quotients are redrawn.
    for (int never : {97, 89, 11, 13, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83})
        EXPECT_EQ(dividends.count(never), 0u) << never;
    // The set has been fed 900 dividends, three from each of 300 turns, so one that can be drawn
    // is expected to be among them.
    EXPECT_THAT(dividends, ::testing::Contains(56)) << "a dividend like 56 = 7 x 8 does come up";
}

TEST_F(SpaceDivisionTest, ThePadFacesShowTheirDigitsAndTheSlotsStartEmpty) {
    const auto faces =
        game->NumPad->getComponentsInChildren<TavroUtils::Visual::ObjectSequence>(true);
    ASSERT_EQ(faces.size(), 10u);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i]->CurrentChildIndex(), i);
        // Comparing the parent ties each face to its collider; matching the order of the two lists
        // alone would not show that a face sits on its own key.
        EXPECT_EQ(faces[i]->object().parent(), game->padColliders[i].get())
            << "key " << i << " enters the digit its face shows";
    }
    // The holders of the entered digits stay inactive until a key fills them, the third fact
    // having one for tens and one for units.
    EXPECT_FALSE(game->firstResultFOActive->activeSelf());
    EXPECT_FALSE(game->secondNumberSOActive->activeSelf());
    EXPECT_FALSE(game->thirdNumberSetActive[0]->activeSelf());
    EXPECT_FALSE(game->thirdNumberSetActive[1]->activeSelf());
    EXPECT_TRUE(padEnabled());
}

// Six turns make two full runs of three and stay one short of the seven good answers that end the
// game.
TEST_F(SpaceDivisionTest, EachRunOfThreeTurnsAsksEveryFactOnceAndOnlyAGoodAnswerEndsATurn) {
    std::vector<int> order;
    for (int turn = 0; turn < 6; ++turn) {
        order.push_back(asked());
        answer(wrongAnswer());
        run(1.0f);
        EXPECT_EQ(asked(), order.back()) << "a bad answer keeps the turn";
        // Every turn costs a life, so without this the third bad answer would lose the game
        // halfway through.
        game->lifes->_currentLifes = 3;  // keep playing
        answer(rightAnswer());
        run(1.0f);
    }
    // A set drops repeats, so finding exactly 0, 1 and 2 among three turns proves that none was
    // asked twice.
    EXPECT_THAT(std::set<int>(order.begin(), order.begin() + 3), ::testing::ElementsAre(0, 1, 2));
    EXPECT_THAT(std::set<int>(order.begin() + 3, order.end()), ::testing::ElementsAre(0, 1, 2));
}

TEST_F(SpaceDivisionTest, AGoodAnswerFadesTheFactAndDrawsNewFactsASecondLater) {
    ask(0);
    // Kept to show below that the numbers do not change while the solved fact is still fading.
    const int dividend = game->NumberIndexFO;
    press(game->getSumaForFO);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Good Click"));
    EXPECT_EQ(plays("good"), 1);
    EXPECT_TRUE(game->firstResultFOActive->activeSelf());
    EXPECT_EQ(game->rezultatfromFO->CurrentChildIndex(), static_cast<unsigned>(game->getSumaForFO));
    EXPECT_FALSE(padEnabled()) << "no second answer during the wait";

    run(0.5f);
    // Halfway through a fade of one second the alpha is about a half; the tolerance allows for the
    // fade moving in whole frames.
    EXPECT_NEAR(alphaOf(game->firstNumberFromFirstOperation[0]), 0.5f, 0.05f);
    EXPECT_NEAR(game->firstOperationSigns[1]->color().a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(alphaOf(game->FirstNumberFromSecondOperation[0]), 1.0f)
        << "only the solved fact fades";
    EXPECT_EQ(game->NumberIndexFO, dividend);

    // Completes the second and adds two frames, so the end of the wait and the new turn have both
    // been handled before the checks.
    run(0.5f + 2 * STEP);
    EXPECT_EQ(game->EndNumber, 1);
    EXPECT_TRUE(padEnabled());
    EXPECT_TRUE(game->canClick);
    EXPECT_FALSE(game->firstResultFOActive->activeSelf()) << "new facts, empty slots";
    EXPECT_EQ(game->rezultatfromFO->CurrentChildIndex(), 0u);
    // The same displays serve the next fact, so their alpha must be put back to 1 or the new
    // numbers would stay invisible.
    for (const auto& fact :
         {game->firstNumberFromFirstOperation[0], game->firstNumberFromFirstOperation[1],
          game->SecondNumberFromFirstOperation})
        EXPECT_FLOAT_EQ(alphaOf(fact), 1.0f);
    for (const auto& sign : game->firstOperationSigns) EXPECT_FLOAT_EQ(sign->color().a, 1.0f);
}

TEST_F(SpaceDivisionTest, TheSeventhGoodAnswerWinsAndTheSixthDoesNot) {
    for (int turn = 0; turn < 6; ++turn) {
        answer(rightAnswer());
        // Slightly more than the one-second wait, so the pad is enabled again before the next
        // answer.
        run(1.1f);
    }
    EXPECT_EQ(game->EndNumber, 6);
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "END GAME, GOOD"));
    // No outro has been asked for yet; the instance appears only once the game is decided.
    EXPECT_EQ(MovieConfig::lastInstance, nullptr);

    answer(rightAnswer());
    run(1.1f);
    EXPECT_EQ(game->EndNumber, 7);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME, GOOD"), 1);
    ASSERT_NE(MovieConfig::lastInstance, nullptr);
    EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "c0o1g.mp4")
        << "no chapter is current in this test; the game number comes from the scene name";
    EXPECT_FALSE(game->operationSequence->activeSelf());
    EXPECT_FALSE(game->NumPad->activeSelf());
    EXPECT_FALSE(padEnabled());
}

// The game makes its sound manager afresh when it starts: its good sound still plays at the
// sound-effects volume the parent set.
TEST_F(SpaceDivisionTest, TheGoodSoundPlaysAtTheStoredSoundEffectsVolume) {
    // The order matters: the settings reference and the volume must be in place before the game is
    // reopened, because its sound manager is made during that start.
    auto& settings = TavroUtils::Interface::Data::SaveDataManager::getInstance();
    TavroUtils::Data::SettingsFactory::setSettingsReference(settings);
    settings.setSfxVolume(0.2f);  // in the settings dialog, before the game
    ASSERT_NO_FATAL_FAILURE(reopen());
    ask(0);
    press(game->getSumaForFO);
    ASSERT_TRUE(log.contains(eng::LogLevel::Info, "Good Click"));

    const auto sounds = TavroUtils::Sound::SoundManager::getInstance();
    const auto clip = sounds->getLayerByName("SFX")->getSoundByName("good");
    ASSERT_NE(clip, nullptr);
    // Looks for the source that is playing the clip now, since the object may carry sources for
    // other sounds too.
    const eng::AudioSource* good = nullptr;
    for (const auto* source : sounds->DefaultObject()->getComponents<eng::AudioSource>())
        if (source->clip() && source->clip()->name() == "good" && source->isPlaying())
            good = source;
    ASSERT_NE(good, nullptr);
    // The volume may be set on the source or on its output group, so the product is compared; no
    // group counts as 1. With a relative volume of 0.5, the expected result would be 0.2 x 0.5 =
    // 0.1.
    const float group = good->outputGroup() ? good->outputGroup()->volume() : 1.0f;
    EXPECT_FLOAT_EQ(good->volume() * group, 0.2f * clip->RelativeVolume());
}

// Asking once is enough, since a bad answer keeps the turn. The lives go 2, 1, 0, and the outro is
// asked for on the third press itself, before the wait that follows.
TEST_F(SpaceDivisionTest, ThreeBadAnswersLoseWithThreeHearts) {
    ask(0);
    for (int miss = 1; miss <= 3; ++miss) {
        answer(wrongAnswer());
        EXPECT_EQ(game->lifes->_currentLifes, 3 - miss);
        EXPECT_EQ(MovieConfig::lastInstance != nullptr, miss == 3) << "miss " << miss;
        run(1.1f);
    }
    EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "c0o1b.mp4");
    const auto hearts = game->lifes->hearts;
    for (const auto& heart : hearts) EXPECT_FALSE(heart->enabled());
}

TEST_F(SpaceDivisionTest, TheLastLifeLostPlaysTheBadClipOnlyOnTheFirstTwoFacts) {
    for (int fact : {0, 1, 2}) {
        SCOPED_TRACE("fact " + std::to_string(fact));
        // Each pass ends in a lost game, so the next fact needs a freshly opened one.
        ASSERT_NO_FATAL_FAILURE(reopen());
        game->lifes->_currentLifes = 1;
        // Drops the outro request left by the pass before, so the one found below must come from
        // this loss.
        MovieConfig::Consume();
        ask(fact);
        answer(wrongAnswer());
        EXPECT_EQ(plays("bad"), fact == 2 ? 0 : 1);
        ASSERT_NE(MovieConfig::lastInstance, nullptr) << "the game is lost";
        EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "c0o1b.mp4");
    }
}

TEST_F(SpaceDivisionTest, TheThirdFactTakesTensThenUnitsAndOnlyTheSecondPressIsJudged) {
    ask(2);
    // Fixes only the number the entry is judged against; the divisor and quotient on show stay as
    // drawn.
    game->NumberIndexTO = 42;
    press(4);
    EXPECT_EQ(judged(), 0);
    // The tens digit gets a neutral click instead of a good or bad sound, because nothing has been
    // decided yet.
    EXPECT_EQ(plays("click"), 1);
    EXPECT_TRUE(game->thirdNumberSetActive[0]->activeSelf());
    EXPECT_FALSE(game->thirdNumberSetActive[1]->activeSelf());
    EXPECT_EQ(game->firstNumberFromThirdOperation_1->CurrentChildIndex(), 4u);
    // canClick is already false here although the pad still takes the units digit, so the two must
    // not be read as the same state.
    EXPECT_FALSE(game->canClick);
    EXPECT_TRUE(padEnabled()) << "the units digit is still to come";

    press(2);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Good Click")) << "4 then 2 reads as 42";
    EXPECT_TRUE(game->thirdNumberSetActive[1]->activeSelf());
    EXPECT_EQ(plays("click"), 1);
    EXPECT_FALSE(game->canClick) << "until the next turn";
}

TEST_F(SpaceDivisionTest, AfterABadAnswerOnTheThirdFactTheNextPressIsATensDigitAgain) {
    ask(2);
    answer(wrongAnswer());
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Bad Click"));
    EXPECT_EQ(plays("bad"), 1);
    EXPECT_FALSE(padEnabled());
    run(1.0f + STEP);
    EXPECT_TRUE(padEnabled());
    EXPECT_FALSE(game->thirdNumberSetActive[0]->activeSelf());
    EXPECT_FALSE(game->thirdNumberSetActive[1]->activeSelf());
    // Removes the bad answer's line, so that judged() counts only the press that follows.
    log.clear();
    press(rightAnswer()[0]);
    EXPECT_EQ(judged(), 0) << "recorded as the tens digit, not judged";
    EXPECT_TRUE(game->thirdNumberSetActive[0]->activeSelf());
}

TEST_F(SpaceDivisionTest, ABadAnswerShowsTheWrongEntryForASecond) {
    struct Case {
        int fact;
        // A pointer to member lets the same steps run on the slot of either fact.
        eng::Ref<eng::Object> CosmosMathCalculation::*holder;
    };
    for (const Case c : {Case{0, &CosmosMathCalculation::firstResultFOActive},
                         Case{1, &CosmosMathCalculation::secondNumberSOActive}}) {
        SCOPED_TRACE("fact " + std::to_string(c.fact));
        ask(c.fact);
        // Facts 0 and 1 take a single digit, so the first key is the whole answer.
        const int wrong = wrongAnswer()[0];
        press(wrong);
        const auto& holder = game->*c.holder;
        EXPECT_TRUE(holder->activeSelf());
        const auto& shown = c.fact == 0 ? game->rezultatfromFO : game->secondNumberSO;
        EXPECT_EQ(shown->CurrentChildIndex(), static_cast<unsigned>(wrong));
        run(0.5f);
        EXPECT_TRUE(holder->activeSelf());
        EXPECT_FALSE(padEnabled());
        run(0.5f + STEP);
        EXPECT_FALSE(holder->activeSelf());
        EXPECT_TRUE(padEnabled());
    }
    // One bad answer for each of the two facts takes the lives from 3 to 1, so the game is not
    // lost on the way.
    EXPECT_EQ(plays("bad"), 2);
    EXPECT_EQ(game->lifes->_currentLifes, 1);
}

TEST_F(SpaceDivisionTest, APressHeldOnAKeyAndLiftedOffThePadChangesNothing) {
    ask(0);
    for (int digit = 0; digit < 10; ++digit) {
        const eng::Object& key = *game->padColliders[static_cast<std::size_t>(digit)];
        // The press begins on the key and ends elsewhere; only a release on the key counts as a
        // tap, so no digit may be entered.
        pressAndRelease(key.path(), 0.25f, eng::Vec2{5, 5});  // a corner with nothing
    }
    EXPECT_EQ(judged(), 0);
    EXPECT_FALSE(game->firstResultFOActive->activeSelf());
    EXPECT_EQ(game->lifes->_currentLifes, 3);
    EXPECT_TRUE(padEnabled());
}

// A finger on a tablet's screen, through SDL's own event queue: it presses, slides a little
// on the key and lifts, and the game takes the digit as it takes a mouse click.
TEST_F(SpaceDivisionTest, AFingerPlaysThePadAsTheMouseDoes) {
    ask(0);
    const int right = game->getSumaForFO;
    const eng::Vec2 key = eng::ScriptDriver::screenPointOf(
        game->padColliders[static_cast<std::size_t>(right)]->path());
    // The finger number must stay the same from down to up for the events to form one gesture, and
    // the frame after each event lets the engine take it from the queue.
    tavro_test::fingerDown(11, key);
    frame();
    // A slide of 4 across and 3 along the other axis is a distance of 5, small enough to remain a
    // tap on the key.
    tavro_test::fingerMove(11, key + eng::Vec2{4, 3});
    frame();
    EXPECT_EQ(judged(), 0) << "nothing before the finger lifts";
    tavro_test::fingerUp(11, key + eng::Vec2{4, 3});
    frame();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Good Click"));
    EXPECT_EQ(judged(), 1);
    EXPECT_EQ(game->rezultatfromFO->CurrentChildIndex(), static_cast<unsigned>(right));
}

TEST_F(SpaceDivisionTest, AnAskedFactOutsideTheThreeMakesEveryPressDoNothing) {
    // Gives index 3 a child to select, as the sequence otherwise holds only the three facts.
    game->operationsIndex->children.emplace_back(&engine().createObject("Extra"));
    ask(3);
    for (int digit = 0; digit < 10; ++digit) press(digit);
    EXPECT_EQ(judged(), 0);
    EXPECT_EQ(game->lifes->_currentLifes, 3);
}

}  // namespace
