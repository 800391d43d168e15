// The addition and subtraction robot, played on its own scene: the questions it draws, the
// entry of the result units first, the judging a second later, the bullets earned, the
// robot's pop-up loop and its hits, the blinking slot and the scene's preconditions.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "games/CalculMatematic/CalculMatematic.h"
#include "games/CalculMatematic/ResultIndex.h"
#include "games/CalculMatematic/RobotKill.h"
#include "src/sound/SoundManager.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap3game1::CalculMatematic;
using Games::cap3game1::ResultIndex;
using Outcome = tavro_test::GameFixture::Outcome;

// Plays the calculation game on its scene with tapped keys and stepped frames, then reads the
// game's public fields, sounds and log. SetUp stores the running game, press and enter turn digits
// into taps on the pad's colliders, and run lets the delayed effects happen. The pad is off from
// the third digit until the answer has been dealt with, so a test has to wait after each full
// entry before it types again. Tests of the robot call earnAllBullets first, because the robot
// stays hidden until the sixth good answer.
class CalculMatematicTest : public tavro_test::GameFixture {
protected:
    // A fixed default seed makes the same questions come up in each run; the parameterised suite
    // below passes its own seeds instead.
    explicit CalculMatematicTest(std::uint64_t seed = 20240611)
        : GameFixture("cap3game1", Content::SceneOnly, seed) {}

    void SetUp() override {
        // A fatal failure inside the base SetUp only leaves that function. The macro makes this
        // one return as well, so the game is not looked up in a scene that failed to load.
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        game = &GameFixture::game<CalculMatematic>();
    }

    // The digit is itself the index into the colliders, 0 to 9; at() throws for anything outside
    // the pad.
    void press(int digit) { tap(*game->NumPadColider.at(static_cast<std::size_t>(digit))); }
    // Units first, as the pad takes them.
    void enter(int number) {
        // 865 is pressed as 5, 6, 8. The hundreds are not reduced modulo 10, so the number must be
        // below 1000: 1000 would ask for key 10.
        press(number % 10);
        press(number / 10 % 10);
        press(number / 100);
    }
    // One more than the result, such as 866 for 865. Only 999 goes down to 998, since 1000 could
    // not be typed in three presses.
    int wrong() const { return game->resultat == 999 ? 998 : game->resultat + 1; }
    bool padOn() const {
        // A single disabled key is enough for false, so a false padOn does not prove that the
        // whole pad is off.
        for (const auto& key : game->NumPadColider)
            if (!key->getComponent<eng::BoxCollider2D>()->enabled()) return false;
        return true;
    }
    // Holders run from hundreds to units: 0 is the hundreds, 1 the tens and 2 the units, which is
    // filled first.
    bool shown(std::size_t holder) const { return game->NumbersResult[holder]->activeSelf(); }
    // Six good answers, each judged; the last phase begins a second after the sixth.
    void earnAllBullets() {
        for (int i = 0; i < 6; ++i) {
            enter(game->resultat);
            // The next question appears a second after the third press. The two extra steps carry
            // the clock past that moment, so the next pass reads the new result and finds the pad
            // on again.
            run(1.0f + 2 * STEP);
        }
    }
    // The bar's horizontal scale is the filled share: 0 before the first hit, 1 after the sixth.
    float barWidth() const { return game->RobotLife->transform().localScale().x; }

    CalculMatematic* game = nullptr;
};

// A copy of the question's values, so that it can still be compared after the game has moved on.
struct Question {
    int first, second, result;
    bool sum;
};

Question asked(const CalculMatematic& g) {
    // Child 0 of the operator sequence is the plus sign; any other index is read as minus.
    return {g.firstIndex, g.SecondIndex, g.resultat, g.operators->CurrentChildIndex() == 0};
}

// The same fixture, started once for each seed of the suite, so each run begins with a freshly
// drawn question.
class CalculMatematicSeeds : public CalculMatematicTest,
                             public ::testing::WithParamInterface<std::uint64_t> {
protected:
    CalculMatematicSeeds() : CalculMatematicTest(GetParam()) {}
};

// Draws 400 questions for one seed and checks every column by itself. 347+52 would pass, with 4+5
// and 7+2 both at most 9, while 950+60 would fail at 5+6 in the tens.
TEST_P(CalculMatematicSeeds, EveryQuestionHasAThreeDigitResultWithoutCarryOrBorrow) {
    std::vector<bool> signs;
    for (int q = 0; q < 400; ++q) {
        // The scene has already drawn a question by the time the test starts, so the first pass
        // checks that one and later passes draw their own without answering.
        if (q > 0) game->DoStart();
        const Question a = asked(*game);
        signs.push_back(a.sum);
        ASSERT_GE(a.first, 100);
        ASSERT_LE(a.first, 999);
        ASSERT_GE(a.second, 10);
        ASSERT_LE(a.second, 99);
        ASSERT_EQ(a.result, a.sum ? a.first + a.second : a.first - a.second);
        ASSERT_GE(a.result, 100);
        ASSERT_LE(a.result, 999);
        // The first number has three digits, so its tens need both steps: 347 / 10 is 34, and 34 %
        // 10 is 4. The second has at most two digits and needs only the division.
        const int tens = a.first / 10 % 10, units = a.first % 10;
        const int otherTens = a.second / 10, otherUnits = a.second % 10;
        if (a.sum) {
            ASSERT_LE(tens + otherTens, 9) << a.first << "+" << a.second;
            ASSERT_LE(units + otherUnits, 9) << a.first << "+" << a.second;
        } else {
            ASSERT_GE(tens, otherTens) << a.first << "-" << a.second;
            ASSERT_GE(units, otherUnits) << a.first << "-" << a.second;
        }
        // The first question was drawn (and written) before the log was watched.
        if (q > 0) {
            ASSERT_TRUE(log.contains(eng::LogLevel::Info, std::to_string(a.first) +
                                                              (a.sum ? "+" : "-") +
                                                              std::to_string(a.second) + "=" +
                                                              std::to_string(a.result)));
        }
        const auto& left = game->operationBoxLeft;
        std::string shownFirst, shownSecond;
        // Each digit picture's child index is the digit it shows, so joining the indices spells
        // the number on screen and also catches digits in the wrong places.
        for (auto* d : left->getComponentsInChildren<TavroUtils::Visual::ObjectSequence>(true))
            shownFirst += std::to_string(d->CurrentChildIndex());
        for (auto* d :
             game->operationBoxRight->getComponentsInChildren<TavroUtils::Visual::ObjectSequence>(
                 true))
            shownSecond += std::to_string(d->CurrentChildIndex());
        ASSERT_EQ(shownFirst, std::to_string(a.first));
        ASSERT_EQ(shownSecond, std::to_string(a.second));
    }
    // Steps by two, so only questions 1 and 2, 3 and 4 and so on must differ in sign; questions 2
    // and 3 may share one.
    for (std::size_t pair = 0; pair + 1 < signs.size(); pair += 2)
        ASSERT_NE(signs[pair], signs[pair + 1])
            << "questions " << pair + 1 << " and " << pair + 2 << " have one plus and one minus";
}

INSTANTIATE_TEST_SUITE_P(Seeds, CalculMatematicSeeds, ::testing::Values(1, 7, 42, 2024, 99991));

// Face i must show digit i and hang under collider i. The press helper depends on this match.
TEST_F(CalculMatematicTest, ThePadFacesShowTheirDigitsAndEachKeyIsABoxOfTwoCentimetres) {
    const auto faces =
        game->numPad->getComponentsInChildren<TavroUtils::Visual::ObjectSequence>(true);
    ASSERT_EQ(faces.size(), 10u);
    ASSERT_EQ(game->NumPadColider.size(), 10u);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i]->CurrentChildIndex(), i);
        EXPECT_EQ(faces[i]->object().parent(), game->NumPadColider[i].get());
        const auto* box = game->NumPadColider[i]->getComponent<eng::BoxCollider2D>();
        ASSERT_NE(box, nullptr) << "key " << i;
        const auto bounds = box->bounds();
        // The bounds are optional and are dereferenced just below, so a box without any has to
        // stop the test here.
        ASSERT_TRUE(bounds);
        EXPECT_GE(bounds->max.x - bounds->min.x, 1.7f);
        EXPECT_GE(bounds->max.y - bounds->min.y, 1.7f);
    }
}

// The hits spend bullets 5 down to 0, and the robot's loop draws one of seven spots.
TEST_F(CalculMatematicTest, TheSceneHasExactlySixBulletsAndSevenSpots) {
    EXPECT_EQ(game->Bullets.size(), 6u);
    EXPECT_EQ(game->RobotBottomPosition.size(), 7u);
    for (const auto& bullet : game->Bullets) {
        ASSERT_TRUE(bullet);
        EXPECT_NE(bullet->getComponent<eng::SpriteRenderer>(), nullptr);
        EXPECT_FALSE(bullet->activeSelf()) << "hidden until earned";
    }
    for (const auto& spot : game->RobotBottomPosition) EXPECT_TRUE(spot);
    ASSERT_TRUE(game->Robot);
    EXPECT_NE(game->Robot->getComponent<eng::PolygonCollider2D>(), nullptr);
    EXPECT_FALSE(game->Robot->activeSelf());
    EXPECT_EQ(game->NumbersResult.size(), 3u);
    EXPECT_EQ(game->BackWell.size(), 3u);
}

TEST_F(CalculMatematicTest, TheFirstPressIsTheUnitsDigitAndTheThirdIsJudged) {
    // Three different digits make a mixed-up order visible: read the other way round, the same
    // presses would give 568.
    game->resultat = 865;
    press(5);
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(game->BackWell[2]->activeSelf()) << "a filled slot's background goes";
    EXPECT_EQ(plays("click"), 1);
    press(6);
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(plays("click"), 2);
    EXPECT_TRUE(padOn());
    press(8);
    EXPECT_EQ(game->BoxResult, 865) << "5, 6, 8 read as 865";
    EXPECT_EQ(plays("click"), 2) << "the third press plays the good clip instead";
    EXPECT_EQ(plays("good"), 1);
    EXPECT_EQ(game->buletIndex, 0);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Good Answeer"), 1);
    EXPECT_FALSE(padOn()) << "no fourth digit while the answer is judged";

    press(1);
    EXPECT_EQ(plays("click"), 2) << "the pad does not hear it";
    run(1.0f + STEP);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Good Answeer"), 2) << "once more a second later";
    // The numbers are the bullet index and the index needed for the robot. The index starts at -1,
    // so the first good answer makes it 0 and the sixth makes it 5.
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "NOT activating robot because:0<5"));
    EXPECT_TRUE(padOn());
    EXPECT_TRUE(game->unitati_active && game->zeci_active && game->sute_Active);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(shown(i)) << "a new question, empty holders";
    }
    ASSERT_TRUE(game->Bullets[0]->activeSelf());
    const float alpha = game->Bullets[0]->getComponent<eng::SpriteRenderer>()->color().a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f) << "the earned bullet fades in";
    run(1.5f);
    EXPECT_FLOAT_EQ(game->Bullets[0]->getComponent<eng::SpriteRenderer>()->color().a, 1.0f);
}

// The entry is cleared about 1.5 seconds after the third press, so the test looks once before
// that, at 1.25 seconds, and once just after it.
TEST_F(CalculMatematicTest, AWrongAnswerKeepsTheQuestionAndClearsTheEntryHalfASecondLater) {
    const Question before = asked(*game);
    enter(wrong());
    EXPECT_EQ(plays("bad"), 1);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Bad Answeer"));
    EXPECT_EQ(game->lifes->_currentLifes, 2);
    EXPECT_EQ(game->buletIndex, -1);
    run(1.25f);
    EXPECT_TRUE(shown(0) && shown(1) && shown(2)) << "the wrong entry stays for a while";
    EXPECT_FALSE(padOn());
    run(0.25f + 2 * STEP);
    EXPECT_FALSE(shown(0) || shown(1) || shown(2));
    EXPECT_TRUE(padOn());
    const Question after = asked(*game);
    EXPECT_EQ(after.first, before.first);
    EXPECT_EQ(after.second, before.second);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Good Answeer"), 0);
    // The old question can still be answered, and the miss has cost no bullet: the index goes from
    // -1 to 0 as for a first answer.
    enter(game->resultat);
    EXPECT_EQ(game->buletIndex, 0);
}

TEST_F(CalculMatematicTest, TheLastHeartLostEndsTheGameAndTheEntryStaysOff) {
    const int hearts = game->lifes->_currentLifes;
    ASSERT_EQ(hearts, 3);
    for (int miss = 1; miss <= hearts; ++miss) {
        enter(wrong());
        EXPECT_EQ(outcome(), miss == hearts ? Outcome::Lost : Outcome::Playing) << miss;
        // Waits until the wrong entry is cleared and the pad is back on; taps made sooner would
        // not be heard and the next miss would not count.
        run(1.5f + 2 * STEP);
    }
    // Three misses give only two of these lines and two bad sounds, because the last one writes
    // the end message instead.
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Bad Answeer"), 2);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "End game bad!"), 1);
    EXPECT_EQ(plays("bad"), 2);
    EXPECT_TRUE(requestedOutro().ends_with("b.mp4")) << requestedOutro();
    EXPECT_FALSE(padOn()) << "nothing more is asked once the game has ended";
}

// Five good answers leave the index at 4 with the robot still hidden; the sixth switches the game
// over once its second has passed.
TEST_F(CalculMatematicTest, TheSixthGoodAnswerBeginsTheLastPhase) {
    for (int i = 0; i < 5; ++i) {
        enter(game->resultat);
        run(1.0f + 2 * STEP);
    }
    EXPECT_EQ(game->buletIndex, 4);
    EXPECT_TRUE(game->canClick);
    EXPECT_FALSE(game->Robot->activeSelf());
    enter(game->resultat);
    run(1.0f + 2 * STEP);
    EXPECT_FALSE(game->canClick);
    EXPECT_TRUE(game->Robot->activeSelf());
    EXPECT_FALSE(game->OperationObject->activeSelf());
    EXPECT_TRUE(game->numPad->activeSelf()) << "the pad fades out over two seconds";
    for (const auto& bullet : game->Bullets) EXPECT_TRUE(bullet->activeSelf());
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Good Answeer"), 5 * 2 + 1)
        << "the last good answer is written only at the press";
    run(2.0f + STEP);
    EXPECT_FALSE(game->numPad->activeSelf());
    EXPECT_FALSE(game->frame->activeSelf());
    EXPECT_EQ(outcome(), Outcome::Playing);
}

// Seven readings that give seven different spots mean that none was repeated. Each pop is followed
// for 64 frames, and the index is read at its start.
TEST_F(CalculMatematicTest, TheRobotVisitsEverySpotOnceInSevenPopsAndRisesToHeightOne) {
    earnAllBullets();
    std::set<int> spots;
    float highest = -100;
    for (int pop = 0; pop < 7; ++pop) {
        spots.insert(game->robotIndex);
        const eng::Vec3 spot = game->RobotBottomPosition[static_cast<std::size_t>(game->robotIndex)]
                                   ->transform()
                                   .position();
        // Only x is compared, since the height changes while the robot rises and sinks.
        EXPECT_FLOAT_EQ(game->Robot->transform().position().x, spot.x);
        for (int f = 0; f < 64; ++f) {
            frame();
            highest = std::max(highest, game->Robot->transform().position().y);
        }
    }
    EXPECT_EQ(spots.size(), 7u);
    EXPECT_NEAR(highest, 1.0f, 1e-3f);
}

// Hit n fills n/6 of the bar, hides bullet 6-n and leaves buletOut at 5-n. The first hides bullet
// 5 and leaves 4; the sixth hides bullet 0 and leaves -1, yet the win is declared only about a
// second later.
TEST_F(CalculMatematicTest, EachHitGrowsTheBarBySixthAndSpendsABulletAndTheSixthWins) {
    earnAllBullets();
    ASSERT_FLOAT_EQ(barWidth(), 0.0f);
    for (int hit = 1; hit <= 6; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        run(0.25f);  // the robot on its way up
        tap(*game->Robot);
        EXPECT_NEAR(barWidth(), hit / 6.0f, 1e-5f);
        EXPECT_EQ(plays("pop"), hit);
        EXPECT_FALSE(game->Bullets[static_cast<std::size_t>(6 - hit)]->activeSelf());
        EXPECT_EQ(game->buletOut, 5 - hit);
        EXPECT_EQ(outcome(), Outcome::Playing);
    }
    run(1.1f);  // the last punch is seen
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME,  GOOD"), 1);
    EXPECT_FALSE(game->IsMoving);
    EXPECT_FALSE(game->Robot->getComponent<eng::PolygonCollider2D>()->enabled());
    EXPECT_EQ(game->Robot->transform().position(), (eng::Vec3{0, 0, 0}));
    // Long enough for a leftover movement to show, as the robot would then have left the origin.
    run(2.5f);
    EXPECT_EQ(game->Robot->transform().position(), (eng::Vec3{0, 0, 0})) << "its tweens ended";
}

TEST_F(CalculMatematicTest, AHitLeavesASpikeThatHidesItselfAndBoltsThatFallAway) {
    earnAllBullets();
    run(0.25f);
    tap(*game->Robot);
    eng::Object* copy = nullptr;
    // The hit effect is a root object of its own, not a child of the robot, and is found by the
    // start of its name.
    for (eng::Object* root : engine().rootObjects())
        if (root->name().starts_with("PunchSpiky")) copy = root;
    ASSERT_NE(copy, nullptr);
    eng::Object* spike = copy->find("Spike");
    ASSERT_NE(spike, nullptr);
    EXPECT_TRUE(spike->activeSelf());
    run(0.5f);
    EXPECT_FALSE(spike->activeSelf()) << "its animation calls HideRobot";
    ASSERT_NE(copy->find("Bolt0"), nullptr);
    run(4.0f);
    EXPECT_EQ(copy->find("Bolt0"), nullptr) << "fallen below the play area and destroyed";
    EXPECT_EQ(copy->find("Bolt1"), nullptr);
}

TEST_F(CalculMatematicTest, AFallingPieceIsDestroyedOnlyBelowTheLowestHeight) {
    struct Case {
        float height;
        bool destroyed;
    };
    // The first two heights enclose the limit closely, so a small shift of it in either direction
    // fails one of them.
    for (const Case c : {Case{-9.33f, true}, Case{-9.31f, false}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.height);
        eng::Object& piece = engine().createObject("Piece");
        piece.addComponent<Games::cap3game1::RobotKill>();
        piece.transform().setPosition({0, c.height, 0});
        // The reference turns false once the object is destroyed, so it can be tested afterwards
        // where a plain pointer could not.
        eng::Ref<eng::Object> ref(&piece);
        frame();
        frame();
        EXPECT_EQ(!ref, c.destroyed);
        if (ref) engine().destroy(*ref);
    }
}

TEST_F(CalculMatematicTest, TheEmptySlotFromTheRightBlinksShownThenHidden) {
    auto* blink = engine().findObjectOfType<ResultIndex>();
    ASSERT_NE(blink, nullptr);
    // Both times are read from the component, so the test follows whatever the scene sets.
    const float shownFor = blink->timeBetweenDisappears, hiddenFor = blink->disappearTime;
    eng::Object& units = *game->BackWell[2];
    EXPECT_TRUE(units.activeSelf()) << "shown on the first frame";
    // Stops two steps short of the change, then runs four, which leaves two steps of tolerance on
    // either side of each switch.
    run(shownFor - 2 * STEP);
    EXPECT_TRUE(units.activeSelf());
    run(4 * STEP);
    EXPECT_FALSE(units.activeSelf());
    run(hiddenFor - 2 * STEP);
    EXPECT_FALSE(units.activeSelf());
    run(4 * STEP);
    EXPECT_TRUE(units.activeSelf());

    press(game->resultat % 10);
    EXPECT_FALSE(units.activeSelf());
    // The tens slot may start its blink at any point of the loop, so one hidden frame among the 64
    // is enough, while the hundreds slot must stay shown in all of them.
    bool tensHidden = false;
    for (int f = 0; f < 64; ++f) {
        frame();
        tensHidden = tensHidden || !game->BackWell[1]->activeSelf();
        EXPECT_TRUE(game->BackWell[0]->activeSelf()) << "only one slot blinks";
    }
    EXPECT_TRUE(tensHidden) << "the tens slot blinks next";
}

}  // namespace
