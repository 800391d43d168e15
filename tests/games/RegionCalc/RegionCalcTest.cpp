// The map regions game, played on its own scene through the real input path: the
// operations it makes and where it puts them, the choices, both stages and the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "games/RegionCalc/MapMouseEvent.h"
#include "games/RegionCalc/RegionCalc.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::Calculation;
using Games::CalculationDiplay;
using Games::cap3game3::MapMouseEvent;
using Games::cap3game3::RegionCalc;
using Outcome = tavro_test::GameFixture::Outcome;

// Plays the map game through its two stages. In the first, a tapped region brings up its operation
// and four choices, and the right choice flies onto the region and solves it. Once every region is
// solved, the second stage asks for the three regions with the largest results, largest first,
// starting at highestMapStartIndex. The helpers use one index for a region in both allMaps and
// regionCalcs, so the two lists must stay in step. Tests of the second stage reach it through
// solveAll, and both stages draw on the same three lives.
class RegionCalcTest : public tavro_test::GameFixture {
protected:
    RegionCalcTest() : GameFixture("cap3game3") {}

    // The game is asked for on each call and not kept, so the helpers still reach the right one
    // after a test opens the scene again.
    RegionCalc& g() { return game<RegionCalc>(); }
    int regions() { return static_cast<int>(g().allMaps.size()); }
    int result(int region) { return g().regionCalcs[static_cast<std::size_t>(region)].nr3; }
    void tapRegion(int i) { tap(g().allMaps[static_cast<std::size_t>(i)]->object()); }
    // Returns the slot of the first visible choice that shows the number or, with equal false, of
    // the first that shows another. With 345, 344, 346 and 347 in slots 0 to 3, asking for "not
    // 345" gives slot 1. Hidden choices are skipped, so after a wrong tap the same call finds a
    // new wrong one. It returns -1 when nothing fits, which must not reach tapChoice, where it
    // would become a huge index.
    int choiceWith(int number, bool equal = true) {
        for (int i = 0; i < 4; ++i) {
            const auto& c = g().answerChoices[static_cast<std::size_t>(i)];
            if (c->object().activeSelf() && (c->number() == number) == equal) return i;
        }
        return -1;
    }
    void tapChoice(int i) { tap(g().answerChoices[static_cast<std::size_t>(i)]->object()); }
    int lives() { return g().lifes->_currentLifes; }
    // Solves every region with its right choice, each flight waited out.
    void solveAll() {
        for (int i = 0; i < regions(); ++i) {
            tapRegion(i);
            tapChoice(choiceWith(result(i)));
            // canClick is false during the flight and a tap then would be lost, so the next region
            // waits for both the click and the count. A failed assertion leaves only this helper,
            // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(
                hand().runUntil([&] { return g().canClick && g().solvedMaps == i + 1; }, 3));
        }
    }
    eng::Color colorOf(int region) {
        return g().allMaps[static_cast<std::size_t>(region)]->sRenderer->color();
    }
};

// Thousands of boards of six operations, made as the game makes them. Before the mend, one
// board in about seventy had two regions with one result, and a right tap in the second
// stage could be judged wrong.
TEST_F(RegionCalcTest, EveryOperationHasAResultOfItsOwnWithinRangeAndNoCarry) {
    int boards = 0;
    for (; boards < 3000; ++boards) {
        // getCalc adds every operation it makes to this list, as the size check after six calls
        // shows. Clearing it starts a new board, so operations must differ within a board but may
        // come back on another.
        g().generatedCalcs.clear();
        std::set<int> results;
        std::set<std::string> texts;
        for (int i = 0; i < 6; ++i) {
            const Calculation c = g().getCalc();
            ASSERT_GE(c.nr3, 100);
            ASSERT_LE(c.nr3, 1000);
            ASSERT_GE(c.nr1, 100);
            ASSERT_LE(c.nr1, 999);
            ASSERT_GE(c.nr2, 10);
            ASSERT_LE(c.nr2, 99);
            ASSERT_EQ(c.nr3, c.isAddition ? c.nr1 + c.nr2 : c.nr1 - c.nr2);
            ASSERT_FALSE(CalculationDiplay::HasTrecerePesteOrdin(c)) << c.ToString();
            ASSERT_TRUE(texts.insert(c.ToString()).second) << c.ToString();
            // Different texts are not enough: 345 + 12 and 369 - 12 read differently, but both
            // give 357.
            ASSERT_TRUE(results.insert(c.nr3).second)
                << "board " << boards << ": two regions give " << c.nr3;
        }
        ASSERT_EQ(g().generatedCalcs.size(), 6u);
    }
}

TEST_F(RegionCalcTest, TheThreeLargestResultsLieOnThreeNeighbouringRegionsLargestFirst) {
    std::set<int> starts;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The board is drawn while the scene opens, so the seed has to be set before openGame.
        eng::random().seed(seed);
        ASSERT_NO_FATAL_FAILURE(openGame());
        const int s = g().highestMapStartIndex;
        ASSERT_GE(s, 0);
        // The three largest take the places s, s + 1 and s + 2, so s can be at most the number of
        // regions less 3. With six regions it runs from 0 to 3.
        ASSERT_LE(s, regions() - 3);
        ASSERT_EQ(g().currentHighestMapIndex, s);
        starts.insert(s);
        ASSERT_GT(result(s), result(s + 1));
        ASSERT_GT(result(s + 1), result(s + 2));
        std::vector<int> others;
        for (int i = 0; i < regions(); ++i) {
            const auto& map = g().allMaps[static_cast<std::size_t>(i)];
            ASSERT_EQ(map->calc->calculation(),
                      g().regionCalcs[static_cast<std::size_t>(i)].ToString(false));
            if (i < s || i > s + 2) others.push_back(result(i));
        }
        // Walking the list backwards and finding it ascending means that it descends from front to
        // back. Equal neighbours would pass here, but the board test above rules them out.
        ASSERT_TRUE(std::is_sorted(others.rbegin(), others.rend())) << "in sorted order";
        for (int other : others) ASSERT_LT(other, result(s + 2));
    }
    // Six regions allow four starts, 0 to 3, and thirty seeds must reach every one of them.
    EXPECT_EQ(starts.size(), static_cast<std::size_t>(regions() - 2)) << "every start comes up";
}

// choicesFor is static, so no scene is opened. The lists are compared in order, with the result
// itself first. The usual choices are one below and two above, as for 345. At 999 the three
// neighbours all lie below, and at 10 all above, which keeps them within three digits and from
// falling to one.
TEST(RegionCalcChoices, AreTheResultAndItsNeighboursAboveOrBelowAtTheEnds) {
    const struct {
        int result;
        std::vector<int> choices;
    } cases[] = {{999, {999, 996, 998, 997}},
                 {10, {10, 13, 11, 12}},
                 {345, {345, 344, 346, 347}},
                 {100, {100, 99, 101, 102}}};
    for (const auto& c : cases) EXPECT_EQ(RegionCalc::choicesFor(c.result), c.choices) << c.result;
}

TEST_F(RegionCalcTest, ARegionShowsItsOperationLargeWithTheResultHiddenAndFourChoices) {
    tapRegion(1);
    EXPECT_EQ(g().currentSelected.get(), g().allMaps[1].get());
    EXPECT_TRUE(g().smallMaps->object().activeSelf());
    EXPECT_EQ(g().smallMaps->CurrentChildIndex(), 1u);
    EXPECT_TRUE(g().currentCalc->object().activeSelf());
    EXPECT_TRUE(g().currentCalc->hideResult());
    EXPECT_EQ(g().currentCalc->calculation(), g().regionCalcs[1].ToString());
    std::vector<int> shown;
    for (const auto& c : g().answerChoices) {
        EXPECT_TRUE(c->object().activeSelf());
        shown.push_back(c->number());
    }
    std::vector<int> expected = RegionCalc::choicesFor(result(1));
    // Both lists are sorted because this test asks which numbers are shown, not which slot each
    // one has.
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(colorOf(1), RegionCalc::CHOSEN);
    EXPECT_EQ(colorOf(0), eng::Color::white());
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, std::to_string(result(1))));
}

TEST_F(RegionCalcTest, AWrongChoiceIsHiddenAndCostsAHeartWhileTheOthersStay) {
    tapRegion(0);
    // With equal false this picks a visible choice that does not show the result.
    const int wrong = choiceWith(result(0), false);
    tapChoice(wrong);
    EXPECT_EQ(lives(), 2);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Bad click"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g().answerChoices[static_cast<std::size_t>(i)]->object().activeSelf(),
                  i != wrong);
    EXPECT_TRUE(g().canClick);
}

TEST_F(RegionCalcTest, TheRightChoiceFliesOntoTheRegionAndSolvesIt) {
    tapRegion(2);
    const int right = choiceWith(result(2));
    tapChoice(right);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Good click"));
    EXPECT_FALSE(g().allMaps[2]->calc->object().activeSelf()) << "solved";
    EXPECT_FALSE(g().currentCalc->hideResult());
    EXPECT_FALSE(g().answerChoices[static_cast<std::size_t>(right)]->object().activeSelf());
    EXPECT_FALSE(g().canClick);
    // The flying answer is recognised as a NumberDisplay without a parent that shows the result of
    // region 2.
    eng::Object* flying = nullptr;
    for (auto* d : engine().findObjectsOfType<Games::NumberDisplay>())
        if (d->object().parent() == nullptr && d->number() == result(2)) flying = &d->object();
    ASSERT_NE(flying, nullptr);
    const eng::Object& target = *g().allMaps[2]->flyTarget;
    // The flight and the scaling follow one another: after 1 s the answer is in place at about its
    // full size, and the next 0.3 s bring it to the size of the target.
    run(1.0f + STEP);
    EXPECT_NEAR(flying->transform().position().x, target.transform().position().x, 1e-3f);
    EXPECT_NEAR(flying->transform().position().y, target.transform().position().y, 1e-3f);
    EXPECT_NEAR(flying->transform().localScale().x, 1.0f, 0.1f) << "scaled after the flight";
    run(0.3f);
    // The answer has no parent, so its local scale is also its scale in the world and can be
    // compared with the target's lossyScale.
    EXPECT_NEAR(flying->transform().localScale().x, target.transform().lossyScale().x, 1e-3f);
    // The region counts as solved only when the scaling is over, though its operation was hidden
    // as soon as the answer was judged.
    EXPECT_EQ(g().solvedMaps, 1);
    EXPECT_FALSE(g().currentCalc->object().activeSelf()) << "1.3 s after the answer";
    EXPECT_TRUE(g().canClick);
    log.clear();
    tapRegion(2);
    EXPECT_FALSE(g().currentCalc->object().activeSelf()) << "a solved region is not chosen again";
}

TEST_F(RegionCalcTest, TheSecondStageWantsTheThreeLargestInOrderAndListensWithASecondSource) {
    ASSERT_NO_FATAL_FAILURE(solveAll());
    // A second MapMouseEvent on each region shows that the second stage has begun listening.
    for (const auto& map : g().allMaps)
        EXPECT_EQ(map->object().getComponents<MapMouseEvent>().size(), 2u);
    const int s = g().highestMapStartIndex;
    // Region s + 1 is among the three largest, but tapping it before s is still wrong: the order
    // counts.
    tapRegion(s + 1);
    EXPECT_EQ(lives(), 2);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Bad click!"));
    EXPECT_EQ(g().currentHighestMapIndex, s) << "nothing else changes";
    EXPECT_EQ(colorOf(s + 1), eng::Color::white());
    tapRegion(s);
    EXPECT_EQ(colorOf(s), RegionCalc::FOUND);
    tapRegion(s);
    EXPECT_EQ(lives(), 2) << "a green region is not judged again";
    tapRegion(s + 1);
    EXPECT_EQ(outcome(), Outcome::Playing);
    tapRegion(s + 2);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Good click!"), 3);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "end game good!"));
    EXPECT_EQ(outcome(), Outcome::Playing) << "the last region's flash is seen first";
    // The win comes once the last region's judgement has been shown, so the clock has to pass
    // SECONDS before the outcome changes.
    run(TavroUtils::Interface::PieceJudgement::SECONDS + 0.1f);
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_TRUE(requestedOutro().ends_with("o3g.mp4")) << requestedOutro();
}

TEST_F(RegionCalcTest, ThePanelShowsWithAChosenRegionAndEachAnswerSitsOnAWhitePlate) {
    eng::Object* board = g().currentCalc->object().find("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->activeInHierarchy()) << "no empty panel before a region is chosen";
    tapRegion(0);
    EXPECT_TRUE(board->activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(solveAll());
    EXPECT_FALSE(board->activeInHierarchy());
    // One region is painted as found first, so that the check on the plates would notice a colour
    // passed on from the region to its answer.
    const int s = g().highestMapStartIndex;
    tapRegion(s);
    ASSERT_EQ(colorOf(s), RegionCalc::FOUND);
    int plates = 0;
    for (auto* answer : engine().findObjectsOfType<Games::NumberDisplay>()) {
        // Displays with a parent belong to the scene, such as the choices. Those without one are
        // the answers that flew onto the regions.
        if (answer->object().parent() != nullptr) continue;
        eng::Object* plate = answer->object().find("Plate");
        ASSERT_NE(plate, nullptr) << answer->number();
        const auto* sprite = plate->getComponent<eng::SpriteRenderer>();
        EXPECT_EQ(sprite->color(), eng::Color::white()) << "not painted with its region";
        ++plates;
    }
    EXPECT_EQ(plates, static_cast<int>(g().allMaps.size())) << "one answer per region";
}

TEST_F(RegionCalcTest, AWrongRegionInTheSecondStageCostsOneHeartWhileOneRegionIsSought) {
    ASSERT_NO_FATAL_FAILURE(solveAll());
    const int s = g().highestMapStartIndex;
    // Solving the regions may already have played this sound, so the count is taken here and only
    // the increase is compared.
    const int clicks = plays("click");
    tapRegion(s + 2);
    tapRegion(s + 2);
    tapRegion(s + 2);
    EXPECT_EQ(lives(), 2) << "a quick double tap costs one heart";
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Bad click!"), 1);
    // Of the three taps the first is judged wrong and costs the heart; the other two make up the
    // increase of 2.
    EXPECT_EQ(plays("click"), clicks + 2) << "the taps after it only click";
    // Finding s starts the search for the next region, so the same wrong region can cost a heart
    // again.
    tapRegion(s);
    tapRegion(s + 2);
    EXPECT_EQ(lives(), 1) << "wrong again for the next region sought";
}

TEST_F(RegionCalcTest, ThreeWrongRegionsInTheSecondStageLoseTheGame) {
    ASSERT_NO_FATAL_FAILURE(solveAll());
    const int s = g().highestMapStartIndex;
    // Three different regions are needed, because repeating one wrong region costs nothing while
    // the same region is sought. With s = 0 the list is 1, 2, 3.
    std::vector<int> wrong;
    for (int i = 0; i < regions() && wrong.size() < 3; ++i)
        if (i != s) wrong.push_back(i);
    ASSERT_EQ(wrong.size(), 3u);
    tapRegion(wrong[0]);
    tapRegion(wrong[1]);
    EXPECT_EQ(outcome(), Outcome::Playing);
    tapRegion(wrong[2]);
    EXPECT_EQ(outcome(), Outcome::Lost);
    EXPECT_FALSE(g().canClick);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Bad click!"), 2) << "the last heart goes silently";
    EXPECT_TRUE(requestedOutro().ends_with("o3b.mp4")) << requestedOutro();
    // Region s is the one being sought, so this tap would be judged good if the game still
    // listened.
    tapRegion(s);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "Good click!"), 0) << "nothing after the end";
}

TEST_F(RegionCalcTest, ThreeWrongChoicesLoseTheGame) {
    tapRegion(0);
    // Each wrong choice disappears when tapped, so the same call finds another each time. Four
    // choices hold three wrong ones, just enough to use up the three lives.
    tapChoice(choiceWith(result(0), false));
    tapChoice(choiceWith(result(0), false));
    EXPECT_EQ(outcome(), Outcome::Playing);
    tapChoice(choiceWith(result(0), false));
    EXPECT_EQ(outcome(), Outcome::Lost);
    EXPECT_FALSE(g().canClick);
    EXPECT_TRUE(requestedOutro().ends_with("o3b.mp4")) << requestedOutro();
}

}  // namespace
