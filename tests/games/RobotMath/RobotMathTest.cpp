// The multiplication robot choice game, played on its own scene through the real input
// path: the products and the numbers on the robots, how taps are judged, the turn after a
// good robot, and the end of the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "games/RobotMath/RobotMath.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap2game3::RobotMath;
using Outcome = tavro_test::GameFixture::Outcome;

// Answers multiplication questions by tapping robots and reads the numbers back from their digit
// displays. goodRobotIndex names the robot with the product. Tapping it locks input and hides the
// others; its effect plays, and two seconds later EndTurn brings the next question or, after the
// last of toAsk, the win. A wrong tap costs a heart and leaves the question standing. The test of
// whole games skips the waiting by invoking EndTurn itself.
class RobotMathTest : public tavro_test::GameFixture {
protected:
    RobotMathTest() : GameFixture("cap2game3") {}

    RobotMath& g() { return game<RobotMath>(); }
    int robots() { return static_cast<int>(g().robots.size()); }
    void tapRobot(int i) { tap(*g().robots[static_cast<std::size_t>(i)]); }
    // The default -1 matches no index, so nothing is skipped unless a caller asks for it.
    int wrongRobot(int skip = -1) {
        for (int i = 0; i < robots(); ++i)
            if (i != g().goodRobotIndex && i != skip) return i;
        return -1;
    }
    // Place 0 is the units digit and place 1 the tens digit, which is shown only from 10 upwards.
    const RobotMath::DigitDisplay& digit(int robot, int place) {
        return g()
            .robotNumbers[static_cast<std::size_t>(robot)]
            .elements[static_cast<std::size_t>(place)];
    }
    float unitsX(int robot) { return digit(robot, 0)->object().transform().position().x; }
    float robotX(int robot) {
        return g().robots[static_cast<std::size_t>(robot)]->transform().position().x;
    }
    int lives() { return g().lifeHUD->_currentLifes; }
    // Taps the good robot and waits for the next question (or the end).
    void answerRight() {
        // asked rises at the end of the turn, not at the tap, so the old value is kept to notice
        // the change. After the last question the game ends instead, and the outcome stops the
        // wait. canClick has to be true as well, so that the caller can tap at once.
        const int before = g().asked;
        tapRobot(g().goodRobotIndex);
        ASSERT_TRUE(hand().runUntil(
            [&] { return outcome() != Outcome::Playing || (g().asked > before && g().canClick); },
            10));
    }
};

// Whole games of 36 questions, every product there is, each closed by the game's own end of
// a turn (called by name as its delayed call calls it): every question's factors, product
// and robot row.
TEST_F(RobotMathTest, EveryRowShowsTheProductOnceAndDistinctNeighboursWithinTen) {
    std::map<int, std::pair<int, int>> distractorSpan;  // product -> lowest, highest other
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        eng::random().seed(seed);
        ASSERT_NO_FATAL_FAILURE(openGame());
        // Set after the opening, since the scene brings its own number of questions. There are 81
        // pairs of factors but only 36 different products.
        g().toAsk = 36;
        std::set<int> products;
        while (outcome() == Outcome::Playing) {
            const int p = g().resultBigNumber;
            ASSERT_GE(g().firstBigNumber, 1);
            ASSERT_LE(g().firstBigNumber, 9);
            ASSERT_GE(g().secondBigNumber, 1);
            ASSERT_LE(g().secondBigNumber, 9);
            ASSERT_EQ(p, g().firstBigNumber * g().secondBigNumber);
            // The product must not repeat, even with other factors: 2 x 6 and 3 x 4 both give 12,
            // and only one of them may be asked.
            ASSERT_TRUE(products.insert(p).second) << p << " asked twice";
            std::set<int> shown;
            for (int i = 0; i < robots(); ++i) {
                const int n = g().robotNumber(i);
                // Comparing two truth values checks both directions: the good robot shows the
                // product, and no other robot does.
                ASSERT_EQ(n == p, i == g().goodRobotIndex) << "robot " << i << " shows " << n;
                ASSERT_TRUE(shown.insert(n).second) << n << " on two robots";
                ASSERT_EQ(digit(i, 1)->object().activeSelf(), n >= 10);
                // 0.03 is the normal 0.23 less the shift of 0.2. If the shift were not undone, a
                // second lone digit on the same robot would stand at -0.17.
                ASSERT_NEAR(unitsX(i) - robotX(i), (n < 10 ? 0.03f : 0.23f), 1e-4f)
                    << "a lone digit is drawn 0.2 to the left, and put back after";
                if (n == p) continue;
                // The upper end is p + 9, not p + 10. For 1 the others lie in 2 to 10, as 1 is the
                // product itself; for 12 in 2 to 21; for 81 in 71 to 90.
                ASSERT_GE(n, std::max(p - 10, 1));
                ASSERT_LE(n, std::min(p + 10, 99) - 1);
                // try_emplace leaves an existing entry alone and otherwise starts it with n at
                // both ends. The next two lines then widen it.
                auto [it, fresh] = distractorSpan.try_emplace(p, n, n);
                it->second.first = std::min(it->second.first, n);
                it->second.second = std::max(it->second.second, n);
            }
            // With no delay the call falls due in the next frame, so frame() is what closes the
            // question. No robot is tapped, so no effect has to be waited for.
            g().invoke("EndTurn", 0);
            frame();
        }
        ASSERT_EQ(outcome(), Outcome::Won);
        ASSERT_EQ(products.size(), 36u) << "every product of two one-digit factors";
    }
    const struct {
        int product, lowest, highest;
    } edges[] = {{1, 2, 10}, {12, 2, 21}, {81, 71, 90}};
    // Each product comes up once a game, so twelve rows are behind each span. They need not reach
    // the ends, only cover half the range: for 12 that is (21 - 2) / 2 = 9 after integer division.
    for (const auto& e : edges) {
        EXPECT_GE(distractorSpan[e.product].first, e.lowest) << e.product;
        EXPECT_LE(distractorSpan[e.product].second, e.highest) << e.product;
        EXPECT_GE(distractorSpan[e.product].second - distractorSpan[e.product].first,
                  (e.highest - e.lowest) / 2)
            << "the neighbours of " << e.product << " spread over their range";
    }
}

TEST_F(RobotMathTest, AWrongRobotCostsAHeartOnceAndIsBlockedForTheQuestion) {
    const int wrong = wrongRobot();
    tapRobot(wrong);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "BAD CLICK"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info,
                             "resultBigNumber: " + std::to_string(g().resultBigNumber)));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info,
                             "targetNumber: " + std::to_string(g().robotNumber(wrong))));
    EXPECT_EQ(lives(), 2);
    tapRobot(wrong);
    EXPECT_EQ(lives(), 2);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "BAD CLICK"), 1);
    EXPECT_TRUE(g().canClick);
}

TEST_F(RobotMathTest,
       AGoodRobotRevealsTheProductSendsTheOthersAwayAndComesBackTwoSecondsAfterItsEffect) {
    // Both are copied because the next question draws a new good robot and raises asked.
    const int good = g().goodRobotIndex;
    const int asked = g().asked;
    tapRobot(good);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "GOOD CLICK"));
    EXPECT_FALSE(g().canClick);
    for (int i = 0; i < robots(); ++i)
        EXPECT_EQ(g().robots[static_cast<std::size_t>(i)]->activeSelf(), i == good) << i;
    EXPECT_TRUE(g().resultPartBigNumbers[0]->object().activeSelf());
    EXPECT_EQ(g().resultPartBigNumbers[1]->object().activeSelf(), g().resultBigNumber >= 10);

    auto& animator = *g().robotAnimators[static_cast<std::size_t>(good)];
    ASSERT_TRUE(hand().runUntil([&] { return animator.currentState() == "dead_robot"; }, 3));
    EXPECT_EQ(g().asked, asked);
    // The two runs enclose the two-second mark: the first stops two steps before it and the second
    // ends one step after it.
    run(2.0f - 2 * STEP);
    EXPECT_EQ(g().asked, asked) << "two seconds after the effect";
    run(3 * STEP);
    EXPECT_EQ(g().asked, asked + 1);
    EXPECT_TRUE(g().canClick);
    for (int i = 0; i < robots(); ++i) {
        EXPECT_TRUE(g().robots[static_cast<std::size_t>(i)]->activeSelf()) << i;
        EXPECT_EQ(g().robotAnimators[static_cast<std::size_t>(i)]->currentState(), "idle_robot");
    }
    EXPECT_FALSE(g().resultPartBigNumbers[0]->object().activeSelf()) << "hidden again";
}

TEST_F(RobotMathTest, TheRobotsStartTheirAnimationsAFifthOfASecondApart) {
    for (const auto& animator : g().robotAnimators) EXPECT_FALSE(animator->enabled());
    // The starts fall at 0, 0.2 and 0.4 s. Looking at 0.1 and 0.3 s lands midway between them, so
    // a frame more or less does not matter.
    run(0.1f);
    EXPECT_TRUE(g().robotAnimators[0]->enabled());
    EXPECT_FALSE(g().robotAnimators[1]->enabled());
    run(0.2f);
    EXPECT_TRUE(g().robotAnimators[1]->enabled());
    EXPECT_FALSE(g().robotAnimators[2]->enabled());
    run(0.2f * static_cast<float>(robots()));
    for (const auto& animator : g().robotAnimators) EXPECT_TRUE(animator->enabled());
}

TEST_F(RobotMathTest, TheSixthGoodRobotWinsAtTheEndOfItsTurn) {
    // asked counts the question on show, so it is 6 after five right answers. The sixth tap is
    // made by hand because the time before the win is what is tested.
    for (int q = 1; q <= 5; ++q) ASSERT_NO_FATAL_FAILURE(answerRight());
    EXPECT_EQ(g().asked, 6);
    tapRobot(g().goodRobotIndex);
    run(2.5f);
    EXPECT_EQ(outcome(), Outcome::Playing) << "not before the end of the turn";
    ASSERT_TRUE(hand().runUntil([&] { return outcome() != Outcome::Playing; }, 3));
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME GOOD"), 1);
    EXPECT_TRUE(requestedOutro().ends_with("o3g.mp4")) << requestedOutro();
}

TEST_F(RobotMathTest, ThreeWrongRobotsLoseTheGame) {
    int last = -1;
    for (int miss = 1; miss <= 3; ++miss) {
        int wrong = -1;
        // A robot already missed is blocked and would cost nothing, so the search goes on behind
        // the last one. Three different wrong robots are needed, and the assertion stops the test
        // if the row is too short.
        for (int i = last + 1; i < robots() && wrong < 0; ++i)
            if (i != g().goodRobotIndex) wrong = i;
        ASSERT_GE(wrong, 0);
        last = wrong;
        tapRobot(wrong);
        EXPECT_EQ(lives(), 3 - miss);
        EXPECT_EQ(outcome(), miss == 3 ? Outcome::Lost : Outcome::Playing);
    }
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME BAD"), 1);
    EXPECT_TRUE(requestedOutro().ends_with("o3b.mp4")) << requestedOutro();
    // After the loss even the good robot must not be judged any more.
    tapRobot(g().goodRobotIndex);
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "GOOD CLICK"));
}

}  // namespace
