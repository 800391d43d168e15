// City coordinates, played on its own scene: where the cities are placed and which
// coordinates are asked, the line and dot moving to each city, the three rows of buttons,
// the reload button, right and wrong numbers and both ends of the game.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "games/FindCityCoordonates/FindCityCoordonates.h"
#include "src/sound/SoundManager.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap5game1::FindCityCoordonates;
using Outcome = tavro_test::GameFixture::Outcome;

// Plays the game on its own scene through taps on its buttons and checks the game component's
// public state, the sounds, the log and the outcome. A test first waits for canClick, which turns
// true once the line and then the dot have reached the asked city. It then presses a digit in each
// of the three rows, and the third row taken makes the game judge the number. A right number leads
// to the next city or, after the fourth, to the win. A wrong one costs a heart and clears the
// attempt. Taps made while canClick is false enter nothing, so the waits between steps matter.
class FindCityCoordonatesTest : public tavro_test::GameFixture {
protected:
    // The default seed is fixed so that the plain tests pass the same one on every run. The
    // parameterised suite below passes its own seeds.
    explicit FindCityCoordonatesTest(std::uint64_t seed = 20240611)
        : GameFixture("cap5game1", Content::SceneOnly, seed) {}

    // The base call needs the qualified name because the pointer member called game hides the
    // fixture's template of the same name. If the base set-up fails, this returns early and the
    // pointer stays null.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        game = &GameFixture::game<FindCityCoordonates>();
    }

    // An assertion in a helper leaves only the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE. Without the wrap a test would go on tapping while entry is still
    // closed.
    void waitForDot() {
        ASSERT_TRUE(hand().runUntil([&] { return game->canClick; }, 20));
    }
    // Buttons run from 1 to 9, so digit 4 sits at index 3. There is no button for zero: a 0 would
    // turn into a huge index and make at() throw. The tens and hundreds rows work the same way.
    void pressUnits(int digit) { tap(*game->unitati.at(static_cast<std::size_t>(digit - 1))); }
    void pressTens(int digit) { tap(*game->zeci.at(static_cast<std::size_t>(digit - 1))); }
    void pressHundreds(int digit) { tap(*game->sute.at(static_cast<std::size_t>(digit - 1))); }
    // Presses the units first and the hundreds last, so 345 is pressed as 5, 4, 3 and is judged at
    // the last press. The number needs three digits with no zero among them.
    void enter(int number) {
        pressUnits(number % 10);
        pressTens(number / 10 % 10);
        pressHundreds(number / 100);
    }
    // Changes the units digit and leaves the other two right: 345 becomes 346, and 349 becomes
    // 341, since 9 wraps to 1. Stepping to 0 would ask for a button that does not exist.
    int wrongNumber() const {
        const int units = game->currentCoord % 10;
        return game->currentCoord - units + (units == 9 ? 1 : units + 1);
    }
    // Reads the answer as the child sees it, hundreds first, with an underscore for a hidden
    // digit. The index of the digit object's current child is the digit itself. With the hundreds
    // and tens hidden and a 5 in the units, the result is "__5".
    std::string entered() const {
        std::string shown;
        for (int place = 2; place >= 0; --place) {
            const auto& d = game->rightSideNumbers[static_cast<std::size_t>(place)];
            shown += d->object().activeSelf() ? std::to_string(d->CurrentChildIndex()) : "_";
        }
        return shown;
    }

    // Set in SetUp, and looked up again by the test that reopens the game.
    FindCityCoordonates* game = nullptr;
};

// Runs the same fixture with the seed taken from the test parameter, to check the placing rules on
// several layouts.
class FindCityCoordonatesSeeds : public FindCityCoordonatesTest,
                                 public ::testing::WithParamInterface<std::uint64_t> {
protected:
    FindCityCoordonatesSeeds() : FindCityCoordonatesTest(GetParam()) {}
};

TEST_P(FindCityCoordonatesSeeds, OneCityPerQuarterAndCoordinatesWithoutZeroDigits) {
    const float margin = game->quarterMargin;
    // A city keeps at least the margin away from both middle lines, so no city can sit on the
    // border of two quarters.
    const float left = game->lineMiddlePoint - margin, right = game->lineMiddlePoint + margin;
    const float low = game->circleMiddlePoint - margin, high = game->circleMiddlePoint + margin;
    struct Range {
        float xMin, xMax, yMin, yMax;
    };
    // The order is the order in which the cities are asked: left high, left low, right low, right
    // high. Neighbours in the list share a side, so the index of a city also picks its quarter.
    const Range quarters[] = {{game->xLineMin, left, high, game->yCircleMax},
                              {game->xLineMin, left, game->yCircleMin, low},
                              {right, game->xLineMax, game->yCircleMin, low},
                              {right, game->xLineMax, high, game->yCircleMax}};
    for (std::size_t city = 0; city < 4; ++city) {
        EXPECT_GE(game->lineXCoords[city], quarters[city].xMin) << city;
        EXPECT_LE(game->lineXCoords[city], quarters[city].xMax) << city;
        EXPECT_GE(game->circleYCoords[city], quarters[city].yMin) << city;
        EXPECT_LE(game->circleYCoords[city], quarters[city].yMax) << city;
    }
    const auto route = game->lineRenderer->positions();
    // This has to stop the test on a wrong size, because front() and back() on an empty route
    // would be undefined. Five points are the four cities and the first one again.
    ASSERT_EQ(route.size(), 5u);
    EXPECT_EQ(route.front(), route.back()) << "a closed route";
    EXPECT_FALSE(game->lineRenderer->object().activeSelf()) << "shown only at the end";

    for (int city = 0; city < 4; ++city) {
        ASSERT_NO_FATAL_FAILURE(waitForDot());
        // The asked index counts from 0, and it picks the line's x and the dot's y further down.
        // If it were off, the later checks would compare the wrong city.
        ASSERT_EQ(game->asked, city);
        const int coord = game->currentCoord;
        EXPECT_NE(coord / 100, 0);
        // A zero in any place could not be entered, as the rows hold only 1 to 9.
        EXPECT_NE(coord / 10 % 10, 0) << coord;
        EXPECT_NE(coord % 10, 0) << coord;
        // The first and third cities ask for a number below 500, the second and fourth for 500 or
        // more.
        EXPECT_EQ(coord < 500, city == 0 || city == 2) << "city " << city << ": " << coord;
        EXPECT_GE(coord, 100);
        EXPECT_LE(coord, 999);
        // The digits beside the line are stored units first: for 345, index 0 shows 5, index 1
        // shows 4 and index 2 shows 3.
        EXPECT_EQ(game->lineNumbers[0]->CurrentChildIndex(), static_cast<unsigned>(coord % 10));
        EXPECT_EQ(game->lineNumbers[1]->CurrentChildIndex(),
                  static_cast<unsigned>(coord / 10 % 10));
        EXPECT_EQ(game->lineNumbers[2]->CurrentChildIndex(), static_cast<unsigned>(coord / 100));
        const auto i = static_cast<std::size_t>(city);
        EXPECT_NEAR(game->line->transform().position().x, game->lineXCoords[i], 1e-4f);
        EXPECT_NEAR(game->lineDot->transform().position().y, game->circleYCoords[i], 1e-4f);
        enter(coord);
        // After the fourth city there is no next one to wait for, so the end of the game is
        // awaited below the loop instead.
        if (city < 3) {
            ASSERT_TRUE(hand().runUntil([&] { return game->asked == city + 1; }, 10));
        }
    }
    ASSERT_TRUE(hand().runUntil([&] { return outcome() != Outcome::Playing; }, 10));
    EXPECT_EQ(outcome(), Outcome::Won);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FindCityCoordonatesSeeds,
                         ::testing::Values(1, 3, 42, 777, 2024, 65537, 99991));

TEST_F(FindCityCoordonatesTest, TheSceneHasThreeRowsOfNineButtonsAndAHiddenRoute) {
    // Going through pointers checks the game's own rows without copying them.
    for (const auto* row : {&game->unitati, &game->zeci, &game->sute}) {
        ASSERT_EQ(row->size(), 9u);
        for (const auto& button : *row) {
            ASSERT_TRUE(button);
            // The bounds may be absent, so they are asserted before they are read.
            const auto bounds = button->getComponent<eng::Collider2D>()->bounds();
            ASSERT_TRUE(bounds);
            // The width is measured on the collider, which is the area that takes the tap, not on
            // the picture.
            EXPECT_GE(bounds->max.x - bounds->min.x, 1.2f) << button->path();
        }
    }
    for (const auto& digit : game->rightSideNumbers) EXPECT_FALSE(digit->object().activeSelf());
    EXPECT_FALSE(game->lineNumbersParent->activeSelf());
    EXPECT_TRUE(game->reloadBtn);
}

TEST_F(FindCityCoordonatesTest, TheLineMovesFirstThenTheDotAtTheSpeedOfTheDistance) {
    const float x = game->lineXCoords[0], y = game->circleYCoords[0];
    const float startX = game->line->transform().position().x;
    const float lineTime = 2 * game->timeCalcSpeed * std::abs(x - startX);
    const float dotTime =
        game->timeCalcSpeed * std::abs(y - game->lineDot->transform().position().y);
    EXPECT_FALSE(game->canClick);
    run(lineTime / 2);
    // The wide tolerance allows for time moving in whole steps, so the line need not be exactly
    // halfway at this moment.
    EXPECT_NEAR(game->line->transform().position().x, (startX + x) / 2, 0.1f);
    EXPECT_NEAR(game->lineDot->transform().localPosition().y, 0, 1e-4f) << "the dot waits";
    // Now the line has arrived and the dot is about halfway, which shows that entry stays closed
    // until the dot has arrived too.
    run(lineTime / 2 + dotTime / 2 + STEP);
    EXPECT_NEAR(game->line->transform().position().x, x, 1e-4f);
    EXPECT_FALSE(game->canClick);
    EXPECT_FALSE(game->lineNumbersParent->activeSelf());
    run(dotTime / 2 + 2 * STEP);
    EXPECT_TRUE(game->canClick);
    EXPECT_TRUE(game->lineNumbersParent->activeSelf());
}

TEST_F(FindCityCoordonatesTest, EachRowShowsTheDigitsUpToItselfAndIsTakenOncePerAttempt) {
    ASSERT_NO_FATAL_FAILURE(waitForDot());
    // Replaces the drawn number by a known one, so that the digits pressed below can be written
    // out. None of the first attempt's presses is judged, because its units row is never pressed.
    game->currentCoord = 345;
    pressHundreds(7);
    EXPECT_EQ(entered(), "700") << "the hundreds row shows all three digits";
    // The zeros shown for the tens and units are only display. Those rows are still free, as the
    // press on the tens shows.
    EXPECT_EQ(plays("click"), 1);
    pressHundreds(3);
    EXPECT_EQ(entered(), "700") << "the row is taken in this attempt";
    EXPECT_EQ(plays("click"), 2) << "but the press is heard";
    pressTens(4);
    EXPECT_EQ(entered(), "740");

    tap(*game->reloadBtn);
    EXPECT_EQ(entered(), "___");
    EXPECT_EQ(game->lifeHUD->_currentLifes, 3) << "the reload costs nothing";
    // The rows can be pressed in any order. Units first shows one digit, then the hundreds bring
    // up all three with a 0 in the tens, and the tens complete 345, which is judged right.
    pressUnits(5);
    EXPECT_EQ(entered(), "__5");
    pressHundreds(3);
    EXPECT_EQ(entered(), "305") << "every row is free again";
    pressTens(4);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "GOOD MATCH"));
    EXPECT_FALSE(game->canClick);
}

TEST_F(FindCityCoordonatesTest, AWrongNumberCostsAHeartAndClearsTheAttemptUntilTheLastLoses) {
    ASSERT_NO_FATAL_FAILURE(waitForDot());
    for (int miss = 1; miss <= 3; ++miss) {
        SCOPED_TRACE("miss " + std::to_string(miss));
        // The city does not change after a miss, so the same wrong number is entered on each
        // round.
        enter(wrongNumber());
        EXPECT_EQ(log.count(eng::LogLevel::Info, "BAD MATCH"), miss);
        EXPECT_EQ(plays("bad"), miss);
        EXPECT_EQ(game->lifeHUD->_currentLifes, 3 - miss);
        // The third miss ends the game at once, before the wrong number has been cleared.
        EXPECT_EQ(outcome(), miss == 3 ? Outcome::Lost : Outcome::Playing);
        EXPECT_FALSE(game->canClick) << "the wrong number is shown a moment first";
        run(FindCityCoordonates::WRONG_SHOWN_SECONDS + STEP);
        EXPECT_EQ(entered(), "___");
        // The attempt is cleared after the third miss as well, but entry opens again only after
        // the first two.
        EXPECT_EQ(game->canClick, miss < 3);
        EXPECT_EQ(game->asked, 0) << "the same city";
    }
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME BAD"), 1);
    EXPECT_TRUE(requestedOutro().ends_with("b.mp4")) << requestedOutro();
}

TEST_F(FindCityCoordonatesTest, AWrongNumberMarksEachCellRightOrWrongBeforeItClears) {
    ASSERT_NO_FATAL_FAILURE(waitForDot());
    ASSERT_TRUE(game->copyNumbersParent->activeSelf()) << "the number to copy shows";
    // Peels the digits off from the right: 345 is compared as 5, 4, 3 with places 0, 1, 2.
    for (int place = 0, rest = game->currentCoord; place < 3; ++place, rest /= 10)
        EXPECT_EQ(game->copyNumbers[static_cast<std::size_t>(place)]->CurrentChildIndex(),
                  static_cast<unsigned>(rest % 10))
            << place;
    // The lambda returns the colour by value, so the one kept as plain does not follow later
    // changes of the cell.
    auto cell = [&](int place) {
        return game->answerCells[static_cast<std::size_t>(place)]->color();
    };
    const eng::Color plain = cell(0);
    const int coord = game->currentCoord;
    // The tens wrong, the units and hundreds right.
    const int tens = coord / 10 % 10;
    // Swaps the tens digit only: 345 becomes 355, and 395 becomes 315.
    const int wrong = coord - tens * 10 + (tens == 9 ? 1 : tens + 1) * 10;
    enter(wrong);
    ASSERT_EQ(log.count(eng::LogLevel::Info, "BAD MATCH"), 1);
    EXPECT_EQ(entered(), std::to_string(wrong)) << "the number stays to be seen";
    const eng::Color tensCell = cell(1), unitsCell = cell(0), hundredsCell = cell(2);
    // Compares the channels with each other, so the exact shade can change without breaking the
    // test.
    EXPECT_GT(tensCell.r, tensCell.g) << "the wrong digit's cell is red";
    EXPECT_GT(unitsCell.g, unitsCell.r) << "a right digit's cell is green";
    EXPECT_GT(hundredsCell.g, hundredsCell.r);
    pressUnits(coord % 10);
    EXPECT_EQ(entered(), std::to_string(wrong)) << "no entry while it shows";
    run(FindCityCoordonates::WRONG_SHOWN_SECONDS + STEP);
    EXPECT_EQ(entered(), "___");
    for (int place = 0; place < 3; ++place) EXPECT_EQ(cell(place), plain) << place;
    enter(coord);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "GOOD MATCH"), 1) << "the next attempt counts";
}

// Wrong in one place other than the units, or in two: each is found, costs one heart and
// clears the attempt, after which the right number is taken.
TEST_F(FindCityCoordonatesTest, ANumberWrongInItsTensOrHundredsIsWrongToo) {
    auto other = [](int digit) { return digit == 9 ? 1 : digit + 1; };
    struct Row {
        const char* name;
        bool tens, hundreds;
    };
    // Each case opens the game afresh, so it starts with full hearts and does not depend on the
    // case before it.
    for (const Row row : {Row{"tens", true, false}, Row{"hundreds", false, true},
                          Row{"tens and hundreds", true, true}}) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(openGame());
        // The pointer has to be fetched after openGame, since the old one belongs to the previous
        // opening.
        game = &GameFixture::game<FindCityCoordonates>();
        ASSERT_NO_FATAL_FAILURE(waitForDot());
        const int coord = game->currentCoord;
        const int h = coord / 100, t = coord / 10 % 10, u = coord % 10;
        // With 345 the three cases enter 355, 445 and 455. The units stay right each time, so a
        // check of the units alone would let them pass.
        const int wrong = 100 * (row.hundreds ? other(h) : h) + 10 * (row.tens ? other(t) : t) + u;
        enter(wrong);
        EXPECT_EQ(log.count(eng::LogLevel::Info, "BAD MATCH"), 1);
        EXPECT_EQ(game->lifeHUD->_currentLifes, 2);
        run(FindCityCoordonates::WRONG_SHOWN_SECONDS + STEP);
        EXPECT_EQ(entered(), "___");
        enter(coord);
        EXPECT_EQ(log.count(eng::LogLevel::Info, "GOOD MATCH"), 1) << "the rows were freed";
        // The counts of one message above hold per case only if the log starts empty for the next.
        log.clear();
    }
}

TEST_F(FindCityCoordonatesTest, ARightNumberMarksTheCityAndTheNextIsAskedAfterTheEffect) {
    ASSERT_NO_FATAL_FAILURE(waitForDot());
    enter(game->currentCoord);
    EXPECT_EQ(plays("good"), 1);
    EXPECT_FALSE(game->canClick);
    eng::Object* mark = nullptr;
    // The mark is looked for among the root objects by the start of its name, so the rest of the
    // name may vary.
    for (eng::Object* root : engine().rootObjects())
        if (root->name().starts_with("CityMark")) mark = root;
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->transform().position().y, game->circleYCoords[0], 1e-4f);
    // Both values are taken after the number was judged. The next press must leave the digits as
    // they are and add just one click.
    const std::string shown = entered();
    const int clicks = plays("click");
    pressUnits(1);
    EXPECT_EQ(entered(), shown) << "no input while celebrating";
    EXPECT_EQ(plays("click"), clicks + 1) << "only a click answers it";
    EXPECT_EQ(game->asked, 0);
    EXPECT_TRUE(game->lineNumbersParent->activeSelf());
    // The next city is asked only when the effect ends. The digits beside the line are hidden
    // again then, as the line has yet to travel.
    ASSERT_TRUE(hand().runUntil([&] { return game->asked == 1; }, 5));
    EXPECT_FALSE(game->lineNumbersParent->activeSelf());
    EXPECT_EQ(entered(), "___");
    EXPECT_TRUE(game->line->activeSelf());
}

TEST_F(FindCityCoordonatesTest, TheFourthCityDrawsTheRouteAndWinsWhenItsEffectEnds) {
    for (int city = 0; city < 4; ++city) {
        ASSERT_NO_FATAL_FAILURE(waitForDot());
        enter(game->currentCoord);
        if (city < 3) {
            ASSERT_TRUE(hand().runUntil([&] { return game->asked == city + 1; }, 10));
        }
    }
    // Checked right after the last press: the line has made way for the route, but the win is not
    // yet reported.
    EXPECT_FALSE(game->line->activeSelf());
    EXPECT_TRUE(game->lineRenderer->object().activeSelf());
    EXPECT_EQ(outcome(), Outcome::Playing) << "the effect plays first";
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "END GAME GOOD"));
    ASSERT_TRUE(hand().runUntil([&] { return outcome() != Outcome::Playing; }, 5));
    EXPECT_EQ(outcome(), Outcome::Won);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "END GAME GOOD"), 1);
    EXPECT_EQ(log.count(eng::LogLevel::Info, "GOOD MATCH"), 4);
}

}  // namespace
