// The multiplication card game, played on its own scene through the real input path: the
// window and the facts it draws, how cards are judged, where the product and the effect
// go, and the end of the game.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "games/MultiplyNumbers/MultiplyNumbers.h"
#include "tests/games/play/Winners.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap2game2::MultiplyNumbers;
using Outcome = tavro_test::GameFixture::Outcome;

// Builds a name in the form that parseCardName reads. The order of the factors counts: cardName(3,
// 4) gives "3_4_12" and cardName(4, 3) gives "4_3_12", two different cards with one product.
std::string cardName(int a, int b) {
    return std::to_string(a) + "_" + std::to_string(b) + "_" + std::to_string(a * b);
}

// The helpers ask g() for the game at each use and keep no pointer to it, so they read the game
// that the last openGame put in place.
class MultiplyNumbersTest : public tavro_test::GameFixture {
protected:
    MultiplyNumbersTest() : GameFixture("cap2game2") {}

    MultiplyNumbers& g() { return game<MultiplyNumbers>(); }
    // Follows the question of the moment, so it has to be called again for each new question. The
    // factors keep the order in which they are asked.
    std::string rightCard() { return cardName(g().firstPartBigNumber, g().secondPartBigNumber); }
    // A shown card of the window that is not the asked fact.
    std::string wrongCard() {
        // Takes the first card of the window that is not the answer: in the window 3-6 that is
        // 3_3_9, or 3_4_12 when 3 x 3 is asked. It does not know which cards were tapped before,
        // so a second call during the same question names the same card.
        for (int a = g().minNumberToAsk; a <= g().maxNumberToAsk; ++a)
            for (int b = g().minNumberToAsk; b <= g().maxNumberToAsk; ++b)
                if (cardName(a, b) != rightCard()) return cardName(a, b);
        return "";
    }
    void tapCard(const std::string& name) { tap("Cards/" + name); }
    // Plays games on seed after seed, each answered right, until one asks a x b by itself.
    void reachQuestion(int a, int b) {
        // The draws hang on the seed, so a wanted question is searched for and never forced into
        // the game. On success the question is on the screen, still unanswered. A failed assertion
        // only leaves this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        for (std::uint64_t seed = 1; seed < 2000; ++seed) {
            eng::random().seed(seed);
            ASSERT_NO_FATAL_FAILURE(openGame());
            // Skips games whose window cannot hold both factors, which saves playing them through.
            // For 10 x 10 only the window 7-10 passes; for 3 x 4 the windows starting at 1, 2 and
            // 3 do.
            if (std::min(a, b) < g().minNumberToAsk || std::max(a, b) > g().maxNumberToAsk)
                continue;
            while (outcome() == Outcome::Playing) {
                if (g().firstPartBigNumber == a && g().secondPartBigNumber == b) {
                    // The answers given on the way have left their own GOOD CLICK lines, and
                    // callers count only what follows.
                    log.clear();
                    return;
                }
                // Read before the tap, because the wait below looks for a higher count. The wait
                // also ends when the game does, as no further question need come after the last
                // one.
                const int before = g().asked;
                tapCard(rightCard());
                ASSERT_TRUE(hand().runUntil(
                    [&] { return outcome() != Outcome::Playing || g().asked > before; }, 5));
            }
        }
        FAIL() << "no game asked " << a << " x " << b;
    }
    // Cards outside the window are inactive, out of reach of the engine's search by path.
    eng::Object& card(const std::string& name) {
        for (const auto& c : g().numbers)
            if (c->name() == name) return *c;
        // A reference cannot be empty, so an unknown name ends the test here with the name in the
        // message.
        throw std::logic_error("no card " + name);
    }
    float worldX(const MultiplyNumbers::DigitDisplay& d) {
        return d->object().transform().position().x;
    }
    bool shown(const MultiplyNumbers::DigitDisplay& d) { return d->object().activeSelf(); }
    int lives() { return g().lifeHUD->_currentLifes; }
    // The robots called up so far, in the order they came.
    std::vector<eng::Object*> robots() {
        // A robot is known by its object's name alone. Taking the last entry as the newest relies
        // on findObjectsOfType listing objects in the order they were made.
        std::vector<eng::Object*> found;
        for (auto* sprite : engine().findObjectsOfType<eng::SpriteRenderer>())
            if (sprite->object().name() == "Robot") found.push_back(&sprite->object());
        return found;
    }
};

// A window of four numbers within 1 to 10 can start at 1 to 7. The fifty seeds must reach all
// seven starts, and the set keeps each start once however often it comes.
TEST_F(MultiplyNumbersTest, EveryGameShowsTheSixteenCardsOfAWindowOfFourFromOneToTen) {
    std::set<int> windowStarts;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        eng::random().seed(seed);
        ASSERT_NO_FATAL_FAILURE(openGame());
        const int lo = g().minNumberToAsk;
        ASSERT_GE(lo, 1);
        ASSERT_LE(lo, 7);
        ASSERT_EQ(g().maxNumberToAsk, lo + 3);
        windowStarts.insert(lo);
        int shownCards = 0;
        for (const auto& c : g().numbers) {
            const auto f = MultiplyNumbers::parseCardName(c->name());
            // Both factors must lie in the window: with lo = 4, 4_7_28 is shown and 4_8_32 is not.
            // That leaves 4 x 4 = 16 cards, counted below by adding the bool as 0 or 1.
            const bool inWindow =
                f.first >= lo && f.first <= lo + 3 && f.second >= lo && f.second <= lo + 3;
            ASSERT_EQ(c->activeSelf(), inWindow) << c->name();
            shownCards += inWindow;
        }
        ASSERT_EQ(shownCards, 16);
        ASSERT_TRUE(card(rightCard()).activeSelf()) << "the first question can be answered";
    }
    EXPECT_EQ(windowStarts.size(), 7u) << "every window from 1-4 to 7-10 comes up";
}

// Games played to their win: every question asked comes from the window, once in either order.
TEST_F(MultiplyNumbersTest, EveryGameAsksSixDistinctFactsOfItsWindowInEitherOrder) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        eng::random().seed(seed);
        ASSERT_NO_FATAL_FAILURE(openGame());
        const int lo = g().minNumberToAsk;
        // Pairs are stored with the smaller factor first, so 4 x 3 after 3 x 4 fails to insert and
        // counts as a repeat. A window has ten such facts, four squares and six mixed pairs, which
        // is enough for six questions.
        std::set<std::pair<int, int>> unordered;
        while (outcome() == Outcome::Playing) {
            const int a = g().firstPartBigNumber, b = g().secondPartBigNumber;
            ASSERT_GE(std::min(a, b), lo);
            ASSERT_LE(std::max(a, b), lo + 3);
            ASSERT_EQ(g().resultPartBigNumber, a * b);
            ASSERT_TRUE(unordered.insert({std::min(a, b), std::max(a, b)}).second)
                << a << " x " << b << " came again";
            ASSERT_TRUE(card(rightCard()).activeSelf());
            const int before = g().asked;
            tapCard(rightCard());
            // A short run lands inside the effect, where clicks must be refused. The wait that
            // follows then covers the rest of it, up to the next question or the win.
            run(0.1f);
            ASSERT_FALSE(g().canClick) << "the effect plays";
            ASSERT_TRUE(hand().runUntil(
                [&] { return outcome() != Outcome::Playing || g().asked > before; }, 5));
        }
        ASSERT_EQ(outcome(), Outcome::Won);
        ASSERT_EQ(unordered.size(), 6u);
    }
}

TEST_F(MultiplyNumbersTest, TheSwappedCardIsWrongAndAWrongCardIsBlockedForTheQuestion) {
    // Only right cards were tapped on the way here, so the game still has its three lives.
    ASSERT_NO_FATAL_FAILURE(reachQuestion(3, 4));
    // The product 12 is the same, yet the card is wrong: cards are judged by both factors in their
    // order, not by the product.
    tapCard("4_3_12");
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "BAD CLICK"));
    EXPECT_EQ(lives(), 2);
    // The card stays visible but is blocked, so neither the lives nor the number of BAD CLICK
    // lines may change.
    tapCard("4_3_12");
    EXPECT_EQ(lives(), 2) << "a wrong card tapped again costs nothing";
    EXPECT_EQ(log.count(eng::LogLevel::Info, "BAD CLICK"), 1);
    EXPECT_TRUE(card("4_3_12").activeSelf());

    tapCard("3_4_12");
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "GOOD CLICK"));
    EXPECT_FALSE(card("3_4_12").activeSelf()) << "the good card goes";
    EXPECT_FALSE(g().canClick);
}

// 10 x 10 as the game itself puts it.
TEST_F(MultiplyNumbersTest, TenTimesTenShowsThreeProductDigitsAndMovesTheSecondFactorsUnits) {
    // Taken before any card is tapped, while the product's displays stand at their resting places.
    // The shifts below are measured from here, so these lines must come before reachQuestion.
    const float units0 = worldX(g().resultPartBigNumbers[0]);
    const float tens0 = worldX(g().resultPartBigNumbers[1]);
    const float hundreds0 = worldX(g().resultPartBigNumbers[2]);
    // The tens display of the second factor never moves; a lone units digit sits 0.23 to its
    // right, and a second factor of two digits moves it a further 0.23.
    auto secondUnitsFromTens = [&] {
        return worldX(g().secondPartBigNumbers[0]) - worldX(g().secondPartBigNumbers[1]);
    };
    ASSERT_NO_FATAL_FAILURE(reachQuestion(10, 10));
    EXPECT_TRUE(shown(g().secondPartBigNumbers[1]));
    EXPECT_NEAR(secondUnitsFromTens(), 0.46f, 1e-4f);
    const int askedNow = g().asked;
    tapCard("10_10_100");
    // Index 0 holds the units, 1 the tens and 2 the hundreds. For 100 all three move 0.3 to the
    // right together, and the digits read 1, 0, 0 from the hundreds down.
    EXPECT_NEAR(worldX(g().resultPartBigNumbers[0]), units0 + 0.3f, 1e-4f);
    EXPECT_NEAR(worldX(g().resultPartBigNumbers[1]), tens0 + 0.3f, 1e-4f);
    EXPECT_NEAR(worldX(g().resultPartBigNumbers[2]), hundreds0 + 0.3f, 1e-4f);
    for (const auto& d : g().resultPartBigNumbers) EXPECT_TRUE(shown(d));
    EXPECT_EQ(g().resultPartBigNumbers[2]->CurrentChildIndex(), 1u);
    EXPECT_EQ(g().resultPartBigNumbers[1]->CurrentChildIndex(), 0u);

    ASSERT_TRUE(
        hand().runUntil([&] { return g().asked > askedNow || outcome() != Outcome::Playing; }, 5));
    // Without a next question nothing puts the displays back, so the checks below would have no
    // ground.
    if (outcome() != Outcome::Playing) return;  // it was the last question
    EXPECT_NEAR(worldX(g().resultPartBigNumbers[0]), units0, 1e-4f) << "put back for the next";
    EXPECT_NEAR(worldX(g().resultPartBigNumbers[2]), hundreds0, 1e-4f);
    EXPECT_NEAR(secondUnitsFromTens(), g().secondPartBigNumber >= 10 ? 0.46f : 0.23f, 1e-4f);
}

TEST_F(MultiplyNumbersTest, TheQuestionShowsTheFactorsWithTheProductHidden) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        eng::random().seed(seed);
        ASSERT_NO_FATAL_FAILURE(openGame());
        const int a = g().firstPartBigNumber, b = g().secondPartBigNumber;
        SCOPED_TRACE(std::to_string(a) + " x " + std::to_string(b));
        // Only the factor 10 needs its tens display; its units display then shows 10 % 10 = 0.
        EXPECT_EQ(shown(g().firstPartBigNumbers[1]), a >= 10);
        EXPECT_EQ(g().firstPartBigNumbers[0]->CurrentChildIndex(), static_cast<unsigned>(a % 10));
        EXPECT_EQ(shown(g().secondPartBigNumbers[1]), b >= 10);
        EXPECT_EQ(g().secondPartBigNumbers[0]->CurrentChildIndex(), static_cast<unsigned>(b % 10));
        for (const auto& d : g().resultPartBigNumbers) EXPECT_FALSE(shown(d));
        // The product's digits are set while still hidden: for 7 x 8 = 56 the units display
        // already stands at 6.
        EXPECT_EQ(g().resultPartBigNumbers[0]->CurrentChildIndex(),
                  static_cast<unsigned>(a * b % 10));

        // A one- or two-digit product is revealed centred where three digits would be.
        const float units0 = worldX(g().resultPartBigNumbers[0]);
        tapCard(rightCard());
        // With 2 x 3 = 6 the lone digit moves 0.3 to the left, while 3 x 4 = 12 stays where it is
        // and shows its tens. A product of 100 fits neither branch and has its own test above.
        if (a * b < 10) {
            EXPECT_NEAR(worldX(g().resultPartBigNumbers[0]), units0 - 0.3f, 1e-4f);
            EXPECT_FALSE(shown(g().resultPartBigNumbers[1]));
        } else if (a * b < 100) {
            EXPECT_NEAR(worldX(g().resultPartBigNumbers[0]), units0, 1e-4f);
            EXPECT_TRUE(shown(g().resultPartBigNumbers[1]));
            EXPECT_FALSE(shown(g().resultPartBigNumbers[2]));
        }
    }
}

TEST_F(MultiplyNumbersTest, AGoodCardCallsUpARobotThatFadesInWhereTheEffectPlays) {
    ASSERT_NO_FATAL_FAILURE(reachQuestion(3, 4));
    // Read before the tap, since the good card goes inactive and card() is used here for its
    // place.
    const eng::Vec3 at = card("3_4_12").transform().position();
    const std::size_t robotsBefore = robots().size();
    tapCard("3_4_12");
    ASSERT_EQ(robots().size(), robotsBefore + 1);
    eng::Object* robot = robots().back();
    // The robot stands 0.15 to the right of the card for a two-digit product such as 12, and at
    // the card's own height.
    EXPECT_NEAR(robot->transform().position().x, at.x + 0.15f, 1e-4f) << "two-digit product";
    EXPECT_NEAR(robot->transform().position().y, at.y, 1e-4f);
    auto* sprite = robot->getComponent<eng::SpriteRenderer>();
    EXPECT_NEAR(sprite->color().a, 0.0f, 0.05f);
    // The fade takes three seconds: about 0.5 at half time and 1 at the end. The extra STEP below
    // lets the last update of the fade happen before the stricter check.
    run(1.5f);
    EXPECT_NEAR(sprite->color().a, 0.5f, 0.05f);
    run(1.5f + STEP);
    EXPECT_NEAR(sprite->color().a, 1.0f, 1e-3f);
}

TEST_F(MultiplyNumbersTest, TheSixthGoodCardWinsWhenItsEffectIsDone) {
    for (int q = 1; q <= 6; ++q) {
        // The count includes the question on the screen, so it is 1 before the first answer.
        EXPECT_EQ(g().asked, q);
        tapCard(rightCard());
        run(0.2f);
        EXPECT_EQ(outcome(), Outcome::Playing) << "not before the effect is done";
        ASSERT_TRUE(
            hand().runUntil([&] { return g().asked > q || outcome() != Outcome::Playing; }, 5));
    }
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME GOOD"), 1);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "GOOD CLICK"), 6);
    EXPECT_TRUE(requestedOutro().ends_with("o2g.mp4")) << requestedOutro();
}

TEST_F(MultiplyNumbersTest, ThreeWrongCardsLoseTheGame) {
    std::set<std::string> tapped;
    for (int miss = 1; miss <= 3; ++miss) {
        std::string wrong;
        // Looks for a wrong card not tapped yet, since a blocked one would cost no life and the
        // count below would not fall. The break leaves only the inner loop; wrong.empty() stops
        // the outer one.
        for (int a = g().minNumberToAsk; a <= g().maxNumberToAsk && wrong.empty(); ++a)
            for (int b = g().minNumberToAsk; b <= g().maxNumberToAsk; ++b)
                if (cardName(a, b) != rightCard() && !tapped.count(cardName(a, b))) {
                    wrong = cardName(a, b);
                    break;
                }
        tapped.insert(wrong);
        tapCard(wrong);
        EXPECT_EQ(lives(), 3 - miss);
        // Losing needs no wait: the outcome is there right after the third tap, unlike a win,
        // which comes after the effect.
        EXPECT_EQ(outcome(), miss == 3 ? Outcome::Lost : Outcome::Playing);
    }
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME BAD"), 1);
    EXPECT_FALSE(g().canClick);
    EXPECT_TRUE(requestedOutro().ends_with("o2b.mp4")) << requestedOutro();
    // Wrong cards do not change the question, so this is still the right card and only the end of
    // the game can refuse it.
    tapCard(rightCard());
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "GOOD CLICK")) << "the game is over";
}

TEST_F(MultiplyNumbersTest, CardsTappedWhileTheEffectPlaysAreNotJudged) {
    tapCard(rightCard());
    log.clear();
    // The next question has not come yet, so wrongCard() still measures against the old one and
    // names a card that would otherwise cost a life.
    tapCard(wrongCard());
    EXPECT_EQ(lives(), 3);
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "BAD CLICK"));
}

// Parsing is static and needs no scene, hence a plain TEST. The refused names cover missing,
// surplus and empty parts, another separator, and letters; "3_4_12x" shows that a number with
// something after it is refused too.
TEST(MultiplyNumbersCardName, ReadsThreeNumbersJoinedByUnderscoresAndRefusesAnythingElse) {
    EXPECT_EQ(MultiplyNumbers::parseCardName("3_4_12"), (MultiplyNumbers::Fact{3, 4, 12}));
    EXPECT_EQ(MultiplyNumbers::parseCardName("10_10_100"), (MultiplyNumbers::Fact{10, 10, 100}));
    for (const char* bad : {"", "3_4", "3_4_", "3_4_12_1", "3-4-12", "a_4_12", "3__12", "3_4_12x"})
        EXPECT_THROW(MultiplyNumbers::parseCardName(bad), std::invalid_argument) << bad;
}

}  // namespace
