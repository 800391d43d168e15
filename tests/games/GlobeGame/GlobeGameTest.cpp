// Globe conquest (cap5game2), played through the real input path: the amounts sent, the
// attacks and reinforcements, the numbers drawn on the globes, the computer's moves, the
// child's move when the computer has meanwhile lowered or taken the sender, and the ends.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "games/GlobeGame/GlobeGame.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap5game2::GlobeController;
using Games::cap5game2::GlobeGame;
using Outcome = tavro_test::GameFixture::Outcome;

// Plays the child's side by taps and the computer's side by its timer or by direct calls of
// AIMove, then checks owners, numbers and looks of the globes. A child's move takes two taps: a
// part of an own globe chooses the amount, and a target area sends it. The units leave at the
// second tap and count at the target only when the flying piece arrives. Most tests freeze growth
// and the computer first and then set the globes by hand, since either would change the numbers
// while the piece flies.
constexpr float NEVER = std::numeric_limits<float>::max();

class GlobeGameTest : public tavro_test::GameFixture {
protected:
    GlobeGameTest() : GameFixture("cap5game2") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        g = &game<GlobeGame>();
    }

    GlobeController& globe(int i) { return *g->globeControllers.at(static_cast<std::size_t>(i)); }
    // The globes stop growing and the computer stops moving, so every number is the test's.
    void freeze() {
        // Stops the repeated call only, so a test can still make the computer move by calling
        // AIMove itself.
        g->cancelInvoke("AIMove");
        for (auto& c : g->globeControllers) c->numberIncreaseTimer = NEVER;
    }
    // Goes through changeOwner so that the look and the digits follow the new owner and number.
    // Writing globeNumber alone changes just the number.
    void set(int i, bool players, int units) { globe(i).changeOwner(players, units); }
    void tapPart(int i, int part) {
        tap(*globe(i).partsToClick.at(static_cast<std::size_t>(part)));
    }
    void tapTarget(int i) { tap(*globe(i).selectCollider); }
    // Makes a whole move: choose, send, and run a little past the two seconds of flight, so the
    // result can be read on return.
    void send(int from, int part, int to) {
        tapPart(from, part);
        tapTarget(to);
        run(2.1f);
    }
    // The digits shown on a globe, hundreds first; "" for a hidden one.
    std::string shown(int i) {
        // Each look has its own digit set, so the look now showing chooses which set is read.
        GlobeController& c = globe(i);
        std::string text;
        const auto& digits = c.numbers.at(c.globe->CurrentChildIndex()).elements;
        for (int place = 2; place >= 0; --place) {
            const auto& d = digits.at(static_cast<std::size_t>(place));
            if (d->object().activeSelf()) text += std::to_string(d->CurrentChildIndex());
        }
        return text;
    }
    // Counts the pieces under way, found among the root objects by the word in their names.
    int flying() {
        int n = 0;
        for (eng::Object* root : engine().rootObjects())
            if (root->name().find("Shot") != std::string::npos) ++n;
        return n;
    }
    // True when the game waits for a new choice: no target area is showing, the parts can be
    // tapped, the targets cannot, and no amount is held. An amount of -1 means none is chosen,
    // since 0 is a possible choice.
    bool idle() {
        for (auto& c : g->globeControllers)
            if (c->selectCollider->activeSelf() || !c->canPartClick || c->canSelectColliderClick)
                return false;
        return g->numberToSend == -1 && g->canClick;
    }

    GlobeGame* g = nullptr;
};

TEST_F(GlobeGameTest, TheSceneHoldsNamedGlobesWithTwoLooksThreePartsAndATargetArea) {
    ASSERT_GE(g->globeControllers.size(), 2u);
    std::set<bool> owners;
    // The index has to match the place in the list, because sender and target are looked up by it.
    for (std::size_t i = 0; i < g->globeControllers.size(); ++i) {
        GlobeController& c = *g->globeControllers[i];
        EXPECT_EQ(c.index(), static_cast<int>(i)) << c.object().name();
        EXPECT_EQ(c.mainScript.get(), g);
        ASSERT_TRUE(c.globe);
        EXPECT_EQ(c.globe->CurrentChildIndex(),
                  c.isPlayersGlobe ? GlobeController::GREEN : GlobeController::RED);
        // The current look is used as an index into the digit sets, so there must be one for each.
        ASSERT_EQ(c.numbers.size(), 2u) << "a digit set per look";
        for (const auto& digits : c.numbers) {
            ASSERT_EQ(digits.elements.size(), 3u);
            for (const auto& d : digits.elements) EXPECT_TRUE(d);
        }
        for (const auto& part : c.partsToClick) {
            ASSERT_TRUE(part);
            EXPECT_NE(part->getComponent<eng::Collider2D>(), nullptr);
        }
        ASSERT_TRUE(c.selectCollider);
        EXPECT_EQ(c.selectCollider->parent(), &c.object()) << "the target is found by its parent";
        EXPECT_NE(c.selectCollider->getComponent<eng::Collider2D>(), nullptr);
        EXPECT_TRUE(c.greenEffectObjectTemplate);
        EXPECT_GE(c.globeNumber, 0);
        EXPECT_LE(c.globeNumber, GlobeController::MAX_NUMBER);
        owners.insert(c.isPlayersGlobe);
    }
    // A set of booleans reaches size two only if both the child and the computer own a globe.
    EXPECT_EQ(owners.size(), 2u) << "the game starts with globes of both sides";
    EXPECT_TRUE(g->redEffectObjectTemplate && g->goodEffectTemplate &&
                g->greenSmokeEffectTemplate && g->redSmokeEffectTemplate);
    EXPECT_FLOAT_EQ(g->AIMoveTimer, 5);
}

TEST_F(GlobeGameTest, TheChildsAmountIsRoundedUpAndLightsThePartsUpToTheOneTapped) {
    freeze();
    const struct {
        // Part 0 is a quarter, part 1 a half and part 2 three quarters, rounded up. Half of 7 is
        // 3.5 and gives 4, a quarter of 3 is 0.75 and gives 1, and half of 999 is 499.5 and gives
        // 500.
        int units, part, amount;
    } cases[] = {{7, 1, 4}, {3, 0, 1}, {24, 2, 18}, {0, 2, 0}, {999, 1, 500}};
    for (const auto& c : cases) {
        set(0, true, c.units);
        tapPart(0, c.part);
        EXPECT_EQ(g->numberToSend, c.amount) << c.units << " part " << c.part;
        EXPECT_EQ(g->senderIndex, 0);
        EXPECT_EQ(globe(0).globeNumber, c.units) << "taken only when the target is tapped";
        for (int p = 0; p < 3; ++p) {
            const float alpha = globe(0)
                                    .partsToClick[static_cast<std::size_t>(p)]
                                    ->getComponent<eng::SpriteRenderer>()
                                    ->color()
                                    .a;
            // Tapping part 1 lights parts 0 and 1 and leaves part 2 dim.
            EXPECT_EQ(alpha > 0.5f, p <= c.part) << "part " << p;
        }
        // Once an amount is chosen, the other globe offers its target area in place of its parts.
        EXPECT_TRUE(globe(1).selectCollider->activeSelf());
        EXPECT_FALSE(globe(1).partsToClick[0]->activeSelf());
        tapTarget(0);  // its own target: nothing, the choice stays open
        EXPECT_EQ(g->numberToSend, c.amount);
        EXPECT_TRUE(globe(2).canSelectColliderClick);
        EXPECT_EQ(flying(), 0);
        // Sent to the other green globe to start the next case from idle.
        set(1, true, 5);
        tapTarget(1);
        run(2.1f);
        EXPECT_TRUE(idle());
        set(1, false, 5);
    }
}

TEST_F(GlobeGameTest, ATapOnAComputersGlobeClicksAndPulsesTheChildsGlobes) {
    freeze();
    set(2, true, 6);  // the child holds globes 0 and 2, the computer globe 1
    // Taps the red picture itself, not a part or a target area, as neither is open on a computer's
    // globe before an amount is chosen.
    eng::Object& red = *globe(1).globe->CurrentChild();
    auto size = [&](int i) { return globe(i).globe->object().transform().localScale().x; };
    // The size at rest is measured before the first tap, so both the swelling and the return are
    // compared with it.
    const float rest = size(0);
    const int clicks = plays("click");
    const int units = globe(1).globeNumber;

    tap(red);
    run(0.2f);
    EXPECT_EQ(plays("click"), clicks + 1) << "the tap is heard";
    EXPECT_GT(size(0), rest * 1.05f) << "the child's globes swell";
    EXPECT_GT(size(2), rest * 1.05f);
    EXPECT_FLOAT_EQ(size(1), rest) << "the computer's globe stays as it is";
    // Tapped again mid-pulse, the swell starts over from the globe's own size.
    tap(red);
    // If the second pulse took the swollen size as its start, the globe would settle too large and
    // the next check would fail.
    run(1);
    EXPECT_FLOAT_EQ(size(0), rest) << "and settles back";
    EXPECT_FLOAT_EQ(size(2), rest);
    EXPECT_EQ(globe(1).globeNumber, units);
    EXPECT_TRUE(idle()) << "nothing is chosen or sent";
    EXPECT_EQ(flying(), 0);

    // While a target is to be chosen, the same tap picks the globe as the target.
    tapPart(0, 1);
    tapTarget(1);
    EXPECT_EQ(flying(), 1);
}

TEST_F(GlobeGameTest, AttacksAndReinforcementsFollowTheTableOfCases) {
    freeze();
    const struct {
        int senderUnits, part;  // the amount sent is the rounded-up share
        bool targetIsPlayers;
        int targetUnits;
        bool endsPlayers;
        int endsWith;
    } cases[] = {
        {40, 0, false, 10, false, 0},   // 10 against 10: a tie keeps the owner
        {44, 0, false, 10, true, 1},    // 11 conquers with 1
        {80, 0, true, 990, true, 999},  // 990 + 20, capped
        {40, 1, false, 5, true, 15},
    };
    // Globe 2 is set back to the computer in each case, so the loss of globe 1 does not end the
    // game and the next case can run.
    for (const auto& c : cases) {
        set(0, true, c.senderUnits);
        set(1, c.targetIsPlayers, c.targetUnits);
        set(2, false, 50);
        send(0, c.part, 1);
        EXPECT_EQ(globe(1).isPlayersGlobe, c.endsPlayers) << c.targetUnits;
        // An attack leaves the difference: 11 against 10 conquers with 1, and 20 against 5 with
        // 15. A reinforcement adds up, and 990 + 20 stops at 999.
        EXPECT_EQ(globe(1).globeNumber, c.endsWith) << c.targetUnits;
        EXPECT_EQ(globe(1).globe->CurrentChildIndex(),
                  c.endsPlayers ? GlobeController::GREEN : GlobeController::RED);
        EXPECT_TRUE(idle());
        EXPECT_EQ(flying(), 0) << "the flying piece is gone on arrival";
    }
    EXPECT_EQ(outcome(), Outcome::Playing);
}

TEST_F(GlobeGameTest, ANumberShowsOnlyItsOwnDigitsWhateverItHadBefore) {
    freeze();
    const struct {
        int units;
        const char* digits;
    } cases[] = {{9, "9"},     {100, "100"}, {7, "7"},    {45, "45"},
                 {999, "999"}, {0, "0"},     {310, "310"}};
    // The order goes up and down in length on purpose: after 100, a 7 must hide two digits, and 45
    // must bring one of them back.
    for (const auto& c : cases) {
        set(0, true, c.units);
        EXPECT_EQ(shown(0), c.digits);
        set(1, false, c.units);
        EXPECT_EQ(shown(1), c.digits) << "on the red look too";
    }
}

TEST_F(GlobeGameTest, GlobesGrowByOneEachSecondUpTo999) {
    // Only the computer is stopped here, as growth is what this test measures.
    g->cancelInvoke("AIMove");
    set(0, true, 997);
    set(1, false, 8);
    // Both clocks start from zero together, so the two globes grow in step.
    globe(0).timePassed = globe(1).timePassed = 0;
    // The extra half step puts the check clearly past the first second, whatever the rounding of
    // the summed steps.
    run(1.0f + STEP / 2);
    EXPECT_EQ(globe(0).globeNumber, 998);
    EXPECT_EQ(globe(1).globeNumber, 9);
    run(3);
    EXPECT_EQ(globe(0).globeNumber, 999);
    // Three more seconds take 9 to 12, while the other globe goes from 998 to 999 and stays there.
    EXPECT_EQ(globe(1).globeNumber, 12);
    EXPECT_EQ(shown(0), "999");
}

TEST_F(GlobeGameTest, TheComputersAmountIsRoundedDownAndNothingLeavesWhenItIsZero) {
    freeze();
    // Rounding down turns 7 into 1, 3 or 5 (from 1.75, 3.5 and 5.25) and 3 into 0, 1 or 2 (from
    // 0.75, 1.5 and 2.25). With 3 units a move may therefore send nothing.
    for (const int units : {7, 3}) {
        std::set<int> sent;
        int stayed = 0;
        // The share varies from move to move, so several moves are made from the same starting
        // numbers and the different amounts are gathered.
        for (int move = 0; move < 16; ++move) {
            // Globe 1 is the computer's only globe, so the sender.
            set(0, true, 100);
            set(1, false, units);
            set(2, true, 100);
            g->AIMove();
            // The units leave the sender at once, so the amount can be read before the piece
            // arrives.
            const int amount = units - globe(1).globeNumber;
            if (amount == 0) {
                ++stayed;
                EXPECT_EQ(flying(), 0);
            } else {
                sent.insert(amount);
                EXPECT_EQ(g->amountToSendValue, amount);
                // This field holds the index of the globe that sends, which is globe 1 here.
                EXPECT_EQ(g->AIGlobeToAttackIndex, 1);
            }
            // Lets the piece land before the globes are set again, so that it neither changes the
            // next round nor is counted in it.
            run(2.1f);
        }
        if (units == 7) {
            EXPECT_EQ(sent, (std::set<int>{1, 3, 5})) << "a quarter, a half, three quarters of 7";
            EXPECT_EQ(stayed, 0);
        } else {
            EXPECT_EQ(sent, (std::set<int>{1, 2}));
            EXPECT_GT(stayed, 0) << "a quarter of 3 is 0: no move";
        }
    }
}

TEST_F(GlobeGameTest, TheComputerTakesAChildsGlobeThatGoesBelowZeroAndReinforcesItsOwn) {
    freeze();
    set(0, true, 3);
    set(1, false, 40);
    set(2, false, 40);
    int lostAt = -1;
    // A move may go to the computer's other globe, so the number of moves needed is not fixed. The
    // limit keeps the loop from running on if the child's globe is never taken.
    for (int move = 0; move < 40 && lostAt < 0; ++move) {
        const int before = globe(0).globeNumber;
        g->AIMove();
        run(2.1f);
        if (!globe(0).isPlayersGlobe)
            lostAt = move;
        else
            EXPECT_LE(globe(0).globeNumber, before);
    }
    ASSERT_GE(lostAt, 0) << "the computer's moves reached the child's globe";
    EXPECT_EQ(globe(0).globe->CurrentChildIndex(), GlobeController::RED);
    EXPECT_GT(globe(0).globeNumber, 0) << "the surplus stays";
}

// The computer takes the sender between the child's two taps: the move is called off.
TEST_F(GlobeGameTest, ASenderTakenBeforeTheTargetIsTappedSendsNothing) {
    freeze();
    set(0, true, 20);
    set(1, false, 8);
    tapPart(0, 2);
    // Three quarters of 20 is 15, held as a choice while the sender still has all its units.
    ASSERT_EQ(g->numberToSend, 15);
    set(0, false, 4);  // as the computer's arrival leaves it
    tapTarget(1);
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(globe(0).globeNumber, 4);
    EXPECT_TRUE(idle()) << "back to choosing an amount";
    run(2.1f);
    // Running past the flight time shows that nothing was on its way to the target.
    EXPECT_EQ(globe(1).globeNumber, 8);
    EXPECT_FALSE(globe(1).isPlayersGlobe);
}

// The computer lowers the sender between the child's two taps: what is left is sent.
TEST_F(GlobeGameTest, ALoweredSenderSendsNoMoreThanItHas) {
    freeze();
    set(0, true, 24);
    set(1, false, 8);
    set(2, false, 30);
    tapPart(0, 2);
    ASSERT_EQ(g->numberToSend, 18);
    // Written directly, so that the owner and the open choice stay as they are and only the number
    // drops.
    globe(0).globeNumber = 5;
    tapTarget(1);
    EXPECT_EQ(globe(0).globeNumber, 0) << "never below zero";
    EXPECT_EQ(shown(0), "0");
    run(2.1f);
    // Of the 18 chosen only 5 are left to send, and 8 - 5 leaves 3 with the computer.
    EXPECT_EQ(globe(1).globeNumber, 3);
    EXPECT_FALSE(globe(1).isPlayersGlobe);
}

TEST_F(GlobeGameTest, TheLastComputerGlobeFallingWinsAfterTheEffect) {
    freeze();
    set(0, true, 40);
    set(1, false, 5);
    set(2, true, 7);
    tapPart(0, 2);
    tapTarget(1);
    // Globe 2 is already the child's, so the 30 units sent from globe 0 take the last computer
    // globe from its 5. The run stops just after the arrival, to look at the state before the win
    // is reported.
    run(2 + 2 * STEP);
    EXPECT_TRUE(globe(1).isPlayersGlobe);
    EXPECT_TRUE(g->isEnd);
    EXPECT_FALSE(g->canClick);
    EXPECT_FALSE(g->isInvoking("AIMove"));
    EXPECT_EQ(outcome(), Outcome::Playing) << "the effect plays first";
    const int units = globe(0).globeNumber;
    run(3);
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "END GAME GOOD"));
    EXPECT_EQ(globe(0).globeNumber, units) << "nothing grows after the end";
}

// Nothing is frozen here: the computer has to move by its own timer. Three quarters of 2 is 1.5,
// rounded up to 2, so the child's only globe is left empty.
TEST_F(GlobeGameTest, ThrowingTheLastUnitsAwayLosesTwoSecondsAfterTheLastGreenGlobeFalls) {
    set(0, true, 2);
    set(1, false, 40);
    set(2, false, 40);
    tapPart(0, 2);
    tapTarget(1);
    double fell = -1;
    // The time limit ends the loop if the game never finishes, and the check below then fails
    // instead of hanging.
    while (outcome() == Outcome::Playing && engine().time().time < 120) {
        // Notes only the first frame in which the globe is lost, from which the two seconds are
        // measured.
        if (fell < 0 && !globe(0).isPlayersGlobe) fell = engine().time().time;
        frame();
    }
    ASSERT_GE(fell, 0) << "the computer took the child's last globe";
    EXPECT_EQ(outcome(), Outcome::Lost);
    EXPECT_NEAR(engine().time().time - fell, 2.0, 0.1);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "END GAME BAD"));
    EXPECT_TRUE(requestedOutro().ends_with("b.mp4")) << requestedOutro();
}

}  // namespace
