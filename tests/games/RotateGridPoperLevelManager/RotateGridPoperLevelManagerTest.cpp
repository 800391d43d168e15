// Rotating grid (cap6game6), played through the real input path: taps on faces, on the
// turn buttons and on the replay button. Every board each level can reach is walked with
// the game's own rules (RotateGridBoard) from the level as the game starts it: a board from
// which no order of moves ends the level is a dead end, a mistake the child may make, and
// the level must show its way out (a voice, the replay button pulsing, a restart when left
// alone) the moment it comes to one, and never before.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/circle_collider2d.h"
#include "games/RotateGridPoperLevelManager/RotateGridPoperLevelManager.h"
#include "src/common/ObjectController.h"
#include "src/gameutil/StateSpace.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap6game6::RotateGridBoard;
using Games::cap6game6::RotateGridPoper;
using Games::cap6game6::RotateGridPoperLevelManager;
using Games::cap6game6::RotateGridState;
using Games::cap6game6::RotateGridStateHash;
using Space = TavroUtils::GameUtil::StateSpace<RotateGridState, RotateGridStateHash>;
using Outcome = tavro_test::GameFixture::Outcome;
using TavroUtils::Visual::ObjectSequence;
using Cells = std::map<std::pair<int, int>, std::uint32_t>;

// Indexed by the number a board holds in a cell, which is also the face's child index. 0 is the
// fixed piece, the one that neither falls nor pops.
const char* const COLOURS[] = {"fixed", "red", "blue", "green", "yellow"};

// Boards walked at most in a level: the largest level reaches some eleven million, too many
// to keep here, and is walked only this far.
constexpr std::size_t MOST_BOARDS = 200000;
// Random plays through a level walked only in part.
constexpr int RANDOM_PLAYS = 300;

// Explores the boards reachable from start, with the game's own moves as the steps and a board
// that no longer goes on as an end. Past MOST_BOARDS the search stops and complete() is false, so
// callers must check that before they trust a list of dead ends.
void walk(Space& space, const RotateGridState& start) {
    space.explore(
        start, [](const RotateGridState& s, auto&& add) { Games::cap6game6::forEachMove(s, add); },
        [](const RotateGridState& s) { return !s.board.goesOn(); }, false, MOST_BOARDS);
}

int countObjects(const eng::Object& o) {
    int n = 1;
    for (const eng::Object* c : o.children()) n += countObjects(*c);
    return n;
}

// Fixture that plays levels by tapping and compares them with RotateGridBoard's rules. Cells are
// named by row and column of the grid itself, not of the screen, so a turn changes which side is
// the bottom but not a cell's name. After each tap that moves something, settle() must run before
// the next one, or that tap is ignored.
class RotateGridTest : public tavro_test::GameFixture {
protected:
    RotateGridTest() : GameFixture("cap6game6") {}

    RotateGridPoperLevelManager& manager() { return game<RotateGridPoperLevelManager>(); }
    // Looked up at each call because a replay or the next level replaces the current one. A
    // reference kept across playLevel() would point to the old level.
    RotateGridPoper& level() { return *manager().currentLevel; }

    // The replay button starts the level that currentLevelIndex names, so setting the index first
    // makes it open any level through the real input path.
    void playLevel(int index) {
        manager().currentLevelIndex = index;
        tap("ReplayButton");
        frame();
    }
    // The colour in each occupied cell.
    Cells cells() {
        Cells out;
        for (int r = 0; r < level().grid->rows(); ++r)
            for (int c = 0; c < level().grid->cols(); ++c)
                if (ObjectSequence* f = level().faceAt(r, c)) out[{r, c}] = f->CurrentChildIndex();
        return out;
    }
    void tapFace(int row, int col) {
        ObjectSequence* face = level().faceAt(row, col);
        ASSERT_TRUE(face) << row << "," << col;
        tap(face->object());
    }
    // Until the level takes taps again: the fall, and the turn before it, are over.
    void settle() {
        // Gives up after 4 s without failing the test. After a level's last pop it may therefore
        // return on the next level, so a caller that cares must check which one it is on.
        hand().runUntil([&] { return manager().currentLevel && level().canClick; }, 4);
    }
    // The move as the child makes it: a turn button, or the face in the cell.
    void play(int move) {
        if (move == RotateGridBoard::TURN_LEFT || move == RotateGridBoard::TURN_RIGHT) {
            // The two turn moves serve directly as indexes into the buttons, the first being +90
            // and the second -90.
            tap(*level().buttons.at(static_cast<std::size_t>(move)));
        } else {
            // Moves from 2 up are taps on cells, counted row by row. With four columns, move 14 is
            // cell 12, which is row 3, column 0.
            const int cell = move - 2, cols = level().grid->cols();
            const auto* face = level().faceAt(cell / cols, cell % cols);
            // A fatal failure only leaves this helper, so the caller wraps it in
            // ASSERT_NO_FATAL_FAILURE to stop the test too.
            ASSERT_TRUE(face) << "no face in " << cell / cols << "," << cell % cols;
            tap(face->object());
        }
        settle();
    }
    // "+90, +90, tap red at (3,0)": a way from a board, in the child's moves.
    static std::string describe(RotateGridState from, const std::vector<int>& moves) {
        std::string out;
        // Each move is also carried out on the local copy, because a later tap must name the
        // colour its cell holds by then, after the turns and falls before it.
        for (int move : moves) {
            if (!out.empty()) out += ", ";
            if (move == RotateGridBoard::TURN_LEFT) {
                out += "+90";
            } else if (move == RotateGridBoard::TURN_RIGHT) {
                out += "-90";
            } else {
                const int cell = move - 2, r = cell / from.board.cols(),
                          c = cell % from.board.cols();
                out += std::string("tap ") + COLOURS[from.board.at(r, c)] + " at (" +
                       std::to_string(r) + "," + std::to_string(c) + ")";
            }
            Games::cap6game6::forEachMove(from, [&](int m, const RotateGridState& next) {
                if (m == move) from = next;
            });
        }
        return out.empty() ? "the start" : out;
    }
    static std::string describe(const Space& space, int node) {
        return describe(space.state(0), space.pathTo(node));
    }
    // Plays the level from `start` at random with its rules, again and again to its end,
    // and fails, naming the way, on a board from which it cannot end; the boards seen.
    static int randomPlays(const RotateGridState& start, unsigned seed) {
        // Seeded by the caller, so a way that fails can be played again in the next run.
        std::mt19937 random(seed);
        std::vector<std::pair<int, RotateGridState>> next;
        Space ahead;
        int seen = 0;
        for (int play = 0; play < RANDOM_PLAYS; ++play) {
            RotateGridState at = start;
            std::vector<int> way;
            while (at.board.goesOn()) {
                next.clear();
                Games::cap6game6::forEachMove(
                    at, [&](int move, const RotateGridState& s) { next.emplace_back(move, s); });
                const auto& [move, to] =
                    next[std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(random)];
                way.push_back(move);
                at = to;
                ++seen;
                ahead.explore(
                    at,
                    [](const RotateGridState& s, auto&& add) {
                        Games::cap6game6::forEachMove(s, add);
                    },
                    [](const RotateGridState& s) { return !s.board.goesOn(); }, true, MOST_BOARDS);
                // Only a search that saw every board ahead without finding an end proves a dead
                // end. One cut off at MOST_BOARDS proves nothing and is passed over.
                if (!ahead.endFound() && ahead.complete()) {
                    ADD_FAILURE() << "the level cannot be ended after " << describe(start, way);
                    return seen;
                }
            }
        }
        // Counts the steps taken, so a board met in several plays is counted each time.
        return seen;
    }
    // Counts every object under every root, so anything a replay leaves behind shows up wherever
    // it hangs.
    int sceneObjects() {
        int n = 0;
        for (eng::Object* root : engine().rootObjects()) n += countObjects(*root);
        return n;
    }
};

// The angle is rounded to the nearest quarter and wrapped to 0 to 3: 359.99 is nearly four
// quarters and reads as 0, 450 is five and reads as 1, and -90 reads as 3.
TEST(RotateGridOrientation, TheGridsAngleReadsAsTheNearestQuarterTurn) {
    const std::vector<std::pair<float, int>> cases = {
        {0, 0},      {90, 1},    {180, 2},   {270, 3}, {359.99f, 0},
        {360.0f, 0}, {-0.5f, 0}, {89.5f, 1}, {450, 1}, {-90, 3},
    };
    for (const auto& [angle, orientation] : cases)
        EXPECT_EQ(RotateGridPoper::orientationOf(angle), orientation) << angle;
}

TEST_F(RotateGridTest, EveryLevelIsASquareGridOfSettledFacesInDistinctCells) {
    const auto& levels = manager().levels;
    ASSERT_GE(levels.size(), 4u);
    for (std::size_t n = 0; n < levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        const RotateGridPoper& l = *levels[n];
        ASSERT_TRUE(l.grid);
        const auto rows = l.grid->object().children();
        ASSERT_GE(rows.size(), 3u);
        for (const eng::Object* row : rows) {
            ASSERT_EQ(row->childCount(), static_cast<int>(rows.size())) << "square";
            for (const eng::Object* cell : row->children())
                EXPECT_EQ(cell->childCount(), 0) << "cells are empty until the faces come";
        }
        ASSERT_EQ(l.buttons.size(), 2u);
        for (const auto& b : l.buttons) {
            const auto* round = b->getComponent<eng::CircleCollider2D>();
            ASSERT_TRUE(round);
            EXPECT_GE(2 * round->radius(), 1.7f) << "a tap target of 2 cm";
        }
        const int size = static_cast<int>(rows.size());
        Cells layout;
        std::set<std::uint32_t> coloursSeen;
        for (const auto& face : l.smileyFaces) {
            ASSERT_TRUE(face);
            // Until the level starts, a face is not under its cell; its place is in this
            // component, with x as the row and y as the column. Rows count downwards, so x + 1 is
            // the cell below.
            const auto* at = face->object().getComponent<ObjectController>();
            ASSERT_TRUE(at);
            ASSERT_TRUE(at->x >= 0 && at->x < size && at->y >= 0 && at->y < size);
            EXPECT_TRUE(layout.emplace(std::pair{at->x, at->y}, face->CurrentChildIndex()).second)
                << "one face to a cell";
            EXPECT_EQ(face->children.size(), 5u) << "a fixed look and four colours";
            EXPECT_LE(face->CurrentChildIndex(), 4u);
            const auto* round = face->object().getComponent<eng::CircleCollider2D>();
            ASSERT_TRUE(round);
            EXPECT_GE(2 * round->radius(), 1.7f);
            coloursSeen.insert(face->CurrentChildIndex());
        }
        // Settled: nothing is still to fall down the columns at the start.
        for (const auto& [cell, colour] : layout)
            if (colour != 0 && cell.first + 1 < size) {
                // Looking one cell down is enough: if each coloured face has something right below
                // it, none can start to fall. Fixed pieces are left out because they may hang in
                // the air.
                EXPECT_TRUE(layout.count({cell.first + 1, cell.second}))
                    << cell.first << "," << cell.second << " hangs over an empty cell";
            }
        // Fixed pieces never make a group a tap would pop.
        for (const auto& [cell, colour] : layout) {
            if (colour != 0) continue;
            // Counts the fixed neighbours of each fixed piece. Any joined group of three has a
            // piece touching two others, so at most one neighbour each rules such groups out.
            int joined = 0;
            for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const auto it = layout.find({cell.first + dr, cell.second + dc});
                joined += it != layout.end() && it->second == 0;
            }
            EXPECT_LE(joined, 1) << "fixed pieces joined in threes";
        }
    }
}

TEST_F(RotateGridTest, GroupsFollowEdgesWholeAndNeverCorners) {
    // This level is used because its faces fill the lower right 3 by 3 block, which the ring and
    // the corner case need. Only occupied cells can be painted.
    playLevel(3);  // the full grid: "..02", ".213", "1143", "4423"
    struct Case {
        const char* shape;
        std::vector<std::pair<int, int>> painted;
        std::pair<int, int> tapped;
        std::size_t group;
    };
    const std::vector<Case> cases = {
        {"an L", {{1, 1}, {2, 1}, {3, 1}, {3, 2}}, {1, 1}, 4},
        {"a ring", {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}, {3, 3}, 8},
        {"corners", {{1, 1}, {2, 2}, {3, 3}}, {2, 2}, 1},
        {"a pair", {{3, 0}, {3, 1}}, {3, 1}, 2},
    };
    for (const Case& c : cases) {
        // Every face is first made a fixed piece, so that colours left from the level or from the
        // case before cannot join the painted shape.
        for (const auto& [cell, colour] : cells())
            level().faceAt(cell.first, cell.second)->setCurrentChildIndex(0u);
        for (const auto& [r, col] : c.painted) level().faceAt(r, col)->setCurrentChildIndex(2u);
        const auto group = level().groupOf(*level().faceAt(c.tapped.first, c.tapped.second));
        EXPECT_EQ(group.size(), c.group) << c.shape;
    }
    // The pair, tapped, stays.
    frame();
    // The board still holds the last case, a pair of blues at the bottom left. Two are too few to
    // pop, so the tap must leave every cell as it was.
    const Cells before = cells();
    tapFace(3, 1);
    run(1);
    EXPECT_EQ(cells(), before);
}

TEST_F(RotateGridTest, APopDropsTheFacesAboveDownTheColumns) {
    // "....", "2...", "1.2.", "1112"
    tapFace(2, 0);
    EXPECT_FALSE(level().canClick) << "no taps while the faces fall";
    settle();
    // The tap pops the four joined reds, (2,0) and (3,0) to (3,2). The blue at (1,0) falls two
    // rows and the one at (2,2) falls one, while the blue in the corner was already at the bottom.
    EXPECT_EQ(cells(), (Cells{{{3, 0}, 2}, {{3, 2}, 2}, {{3, 3}, 2}}));
    EXPECT_TRUE(level().canClick) << "three of a colour are left, joined or not";
    // Longer than the 2 s after which a finished level gives way to the next, so the index would
    // have moved on if this one had ended.
    run(3);
    EXPECT_EQ(manager().currentLevelIndex, 0);
}

TEST_F(RotateGridTest, AfterAQuarterTurnTheFacesSlideToTheNewBottom) {
    tapFace(2, 0);
    settle();
    tap(*level().buttons[0]);  // +90: column 0 is now at the bottom
    settle();
    EXPECT_EQ(level().gridPosition, 1);
    // The blues stood in columns 0, 2 and 3 of the last row. With column 0 at the bottom, the last
    // two each slide one column towards it, and the row itself does not change.
    EXPECT_EQ(cells(), (Cells{{{3, 0}, 2}, {{3, 1}, 2}, {{3, 2}, 2}}));
    for (const auto& face : level().smileyFaces)
        if (face) {
            const float z = face->transform().eulerAngles().z;
            // An upright face may read as just under 360, so the distance to the nearer of 0 and
            // 360 is measured.
            EXPECT_LT(std::min(z, 360 - z), 0.01f) << "faces stay upright";
        }
}

TEST_F(RotateGridTest, EachButtonTurnsItsWayAndTheFacesFallToTheSideNowAtTheBottom) {
    // Level 1 from its start: "....", "2...", "1.2.", "1112".
    struct Case {
        const char* turns;  // '+' the first button (+90), '-' the second (-90)
        int orientation;
        Cells after;
    };
    // For "-", column 3 becomes the bottom, so each row slides towards it: "2..." becomes "...2",
    // "1.2." becomes "..12", and the full row stays. In "+-" the second turn does not undo the
    // first, because the blue at (2,2) slid to (2,1) and then stayed there.
    const std::vector<Case> cases = {
        {"-",
         3,
         {{{1, 3}, 2},
          {{2, 2}, 1},
          {{2, 3}, 2},
          {{3, 0}, 1},
          {{3, 1}, 1},
          {{3, 2}, 1},
          {{3, 3}, 2}}},
        {"++",
         2,
         {{{0, 0}, 2},
          {{0, 1}, 2},
          {{0, 2}, 1},
          {{0, 3}, 2},
          {{1, 0}, 1},
          {{1, 1}, 1},
          {{2, 0}, 1}}},
        {"--",
         2,
         {{{0, 0}, 1},
          {{0, 1}, 1},
          {{0, 2}, 1},
          {{0, 3}, 2},
          {{1, 2}, 1},
          {{1, 3}, 2},
          {{2, 3}, 2}}},
        {"+++",
         3,
         {{{0, 0}, 2},
          {{0, 1}, 2},
          {{0, 2}, 1},
          {{0, 3}, 2},
          {{1, 2}, 1},
          {{1, 3}, 1},
          {{2, 3}, 1}}},
        {"+-",
         0,
         {{{1, 0}, 2},
          {{2, 0}, 1},
          {{2, 1}, 2},
          {{3, 0}, 1},
          {{3, 1}, 1},
          {{3, 2}, 1},
          {{3, 3}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        playLevel(0);
        float angle = 0;
        for (const char* t = c.turns; *t; ++t) {
            tap(*level().buttons[*t == '+' ? 0 : 1]);
            settle();
            angle += *t == '+' ? 90 : -90;
        }
        EXPECT_EQ(level().gridPosition, c.orientation);
        // gridPosition is the level's own record and this is the grid's real angle. Both are
        // checked, since a turn the wrong way could still leave the record right. Both angles pass
        // through orientationOf, so -180 and 180 agree.
        EXPECT_EQ(RotateGridPoper::orientationOf(level().grid->transform().eulerAngles().z),
                  RotateGridPoper::orientationOf(angle))
            << "the grid turned the button's way";
        EXPECT_EQ(cells(), c.after);
        for (const auto& face : level().smileyFaces)
            if (face) {
                // A face hangs under its cell, so a local position near zero means it has arrived
                // and was not stopped halfway.
                EXPECT_LT(face->transform().localPosition().length(), 0.01f)
                    << "every face came to rest in its cell";
            }
    }
}

TEST_F(RotateGridTest, ADeadEndIsSaidAtOnceThePlayButtonPulsesAndTheLevelStartsAgainWhenLeftAlone) {
    const Cells start = cells();
    eng::Object& replay = *manager().replayButton;
    const eng::Vec3 scale = replay.transform().localScale();
    // Turned upside down, the reds popped: three blues in a row split by a red, for good.
    tap(*level().buttons[0]);
    settle();
    tap(*level().buttons[0]);
    settle();
    EXPECT_FALSE(manager().wayOut().shown()) << "still possible: pop the reds first";
    // After two turns row 0 is the bottom and reads blue, blue, red, blue. The tap pops the three
    // joined reds at (1,0), (1,1) and (2,0). One red stays between the blues with nothing left to
    // pop it, yet three blues keep the level from ending.
    tapFace(1, 0);
    ASSERT_TRUE(hand().runUntil([&] { return manager().wayOut().shown(); }, 10));
    run(0.5f);
    EXPECT_EQ(plays("incearca"), 1) << "said once";
    EXPECT_GT(replay.transform().localScale().x, scale.x * 1.05f) << "the replay button pulses";
    // A turn, which changes nothing for the better, is the child still at it: the wait
    // starts again from there.
    run(2);
    // By now part of the wait for the automatic restart has passed. The way out must still be
    // shown 3 s after this turn has settled and then go within 2 s more, which holds only if the
    // turn started the wait afresh.
    tap(*level().buttons[1]);
    settle();
    run(3);
    EXPECT_TRUE(manager().wayOut().shown());
    EXPECT_NE(cells(), start);
    ASSERT_TRUE(hand().runUntil([&] { return !manager().wayOut().shown(); }, 2));
    frame();
    EXPECT_EQ(cells(), start) << "the level started again by itself";
    EXPECT_EQ(manager().currentLevelIndex, 0);
    // The pulse changes the button's scale, so the restart must put back the exact value and not
    // wherever the pulse happened to be.
    EXPECT_EQ(replay.transform().localScale(), scale);
    EXPECT_EQ(plays("incearca"), 1);
    EXPECT_EQ(outcome(), Outcome::Playing);
}

TEST_F(RotateGridTest, TheHandsMovesEndEveryLevelAndInADeadEndItShowsTheReplayButton) {
    const int levels = static_cast<int>(manager().levels.size());
    for (int index = 0; index < levels; ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        playLevel(index);
        settle();
        // Holds on to the level being played. When it ends, the manager moves to the next one, and
        // level() would then answer for the wrong board. The checks below treat an empty reference
        // as a level that is over.
        const eng::Ref<RotateGridPoper> playing = &level();
        int moves = 0;
        // The limit of 40 keeps a hand that only turns the grid back and forth from looping for
        // ever; the check after the loop then fails.
        for (; moves < 40 && playing && playing->canClick; ++moves) {
            TavroUtils::Interface::RightMove shown;
            manager().nextRightMove(shown);
            ASSERT_FALSE(shown.empty());
            ASSERT_NE(shown.pieceOf(0), manager().replayButton.get()) << "a dead end on the way";
            ASSERT_TRUE(hand().play(shown));
            // Waits for whichever comes first: the level is gone, it takes taps again, or its
            // board has ended, in which case taps do not come back.
            hand().runUntil(
                [&] { return !playing || playing->canClick || !playing->board().goesOn(); }, 4);
        }
        EXPECT_FALSE(playing && playing->board().goesOn())
            << "not ended after " << moves << " moves";
    }
    // Level 1 turned upside down and its reds popped: no way on but the way out.
    playLevel(0);
    settle();
    for (int turn = 0; turn < 2; ++turn) {
        tap(*level().buttons[0]);
        settle();
    }
    tapFace(1, 0);
    settle();
    ASSERT_TRUE(manager().wayOut().shown());
    TavroUtils::Interface::RightMove shown;
    manager().nextRightMove(shown);
    // In a dead end the hand shows a single piece, the replay button, and no move on the board.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.pieceOf(0), manager().replayButton.get());
}

TEST_F(RotateGridTest, TheReplayButtonTakesTheWayOutAtOnceAndEndsThePulse) {
    eng::Object& replay = *manager().replayButton;
    const eng::Vec3 scale = replay.transform().localScale();
    for (int turn = 0; turn < 2; ++turn) {
        tap(*level().buttons[0]);
        settle();
    }
    tapFace(1, 0);
    ASSERT_TRUE(hand().runUntil([&] { return manager().wayOut().shown(); }, 10));
    // Lets the pulse get under way, so that the scale is away from its normal value when the
    // button is tapped.
    run(0.3f);
    tap("ReplayButton");
    frame();
    EXPECT_FALSE(manager().wayOut().shown());
    EXPECT_EQ(replay.transform().localScale(), scale);
    const Cells start = cells();
    // Longer than the level waits before it restarts by itself, so a wait left over from the dead
    // end would show here.
    run(6);
    EXPECT_EQ(cells(), start) << "no second restart follows";
    EXPECT_EQ(replay.transform().localScale(), scale);
}

TEST_F(RotateGridTest, FixedPiecesStayAndHoldUpTheFacesAboveThem) {
    playLevel(3);  // "..02", ".213", "1143", "4423"
    // Lists a colour for every occupied cell of this level. The bottom row gets three joined 3s,
    // with a fixed piece above the middle one and a 4 above each of the others.
    const Cells painted = {{{0, 2}, 0}, {{0, 3}, 1}, {{1, 1}, 2}, {{1, 2}, 1}, {{1, 3}, 2},
                           {{2, 0}, 1}, {{2, 1}, 4}, {{2, 2}, 0}, {{2, 3}, 4}, {{3, 0}, 4},
                           {{3, 1}, 3}, {{3, 2}, 3}, {{3, 3}, 3}};
    for (const auto& [cell, colour] : painted)
        level().faceAt(cell.first, cell.second)->setCurrentChildIndex(colour);
    tapFace(3, 2);  // the row of 3s under the fixed piece
    settle();
    const Cells after = cells();
    // The three columns differ only in what lies above the gap: the 4s in columns 1 and 3 drop one
    // row, while the fixed piece in column 2 stays and keeps the red above it from falling.
    EXPECT_EQ(after.at({2, 2}), 0u) << "the fixed piece did not fall";
    EXPECT_EQ(after.at({1, 2}), 1u) << "the face on it stays";
    EXPECT_FALSE(after.count({3, 2}));
    EXPECT_EQ(after.at({3, 1}), 4u);
    EXPECT_EQ(after.at({3, 3}), 4u);
}

TEST_F(RotateGridTest, ATurnEndingAHairShortOfAWholeTurnStillLetsTheFacesFallDown) {
    playLevel(3);              // "..02", ".213", "1143", "4423"
    tap(*level().buttons[0]);  // +90: column 0 is at the bottom; the second row slides
    settle();
    ASSERT_EQ(level().gridPosition, 1);
    // The second row has slid to "213.", leaving (1,3) empty. In the first row the fixed piece at
    // (0,2) keeps the blue at (0,3) from sliding. Once the grid is upright again, that blue hangs
    // over a gap.
    ASSERT_EQ(cells().count({0, 3}), 1u);
    ASSERT_EQ(cells().count({1, 3}), 0u);
    // The next quarter turn comes to rest a hundredth of a degree before the whole turn.
    level().grid->transform().setLocalEulerAngles({0, 0, 269.99f});
    // Turns from 269.99 to 359.99, which must count as orientation 0. If the quarters were cut off
    // instead of rounded, 3.9999 would read as 3 and the faces would fall to the wrong side.
    tap(*level().buttons[0]);
    settle();
    EXPECT_EQ(level().gridPosition, 0);
    EXPECT_EQ(cells().count({0, 3}), 0u);
    EXPECT_EQ(cells().count({1, 3}), 1u) << "the face over the gap fell down its column";
}

TEST_F(RotateGridTest, InputDuringATurnOrAFallIsIgnored) {
    tap(*level().buttons[0]);
    // Half a second in, the turn is still going on. If the second tap counted, the grid would end
    // at orientation 2.
    run(0.5f);
    tap(*level().buttons[0]);
    tapFace(3, 0);
    settle();
    EXPECT_EQ(RotateGridPoper::orientationOf(level().grid->transform().eulerAngles().z), 1)
        << "one quarter turn";
    // The level starts with seven faces, and all of them must still be there after the tap on the
    // red in the corner.
    EXPECT_EQ(cells().size(), 7u) << "nothing popped";
}

TEST_F(RotateGridTest, TheLevelEndsWhenNoColourHasThreeFacesAndTheNextFollowsTwoSecondsLater) {
    tapFace(2, 0);
    settle();
    tap(*level().buttons[0]);
    settle();
    // The three blues are now joined along the last row, so this tap clears the board and no
    // colour has three faces left.
    tapFace(3, 0);
    hand().runUntil([&] { return log.contains(eng::LogLevel::Info, "NO MORE MOVES, END LEVEL"); },
                    2);
    EXPECT_FALSE(level().canClick);
    // 1.9 s and then 0.2 s more enclose the 2 s pause before the next level.
    run(1.9f);
    EXPECT_EQ(manager().currentLevelIndex, 0);
    run(0.2f);
    EXPECT_EQ(manager().currentLevelIndex, 1) << "the next level 2 s after";
    EXPECT_EQ(outcome(), Outcome::Playing);
}

TEST_F(RotateGridTest, TheReplayButtonRestartsAndTenReplaysLeaveNoObjectBehind) {
    // The objects are counted once the first level has been set up, to compare like with like
    // after the replays.
    run(0.1f);
    const int objects = sceneObjects();
    const Cells start = cells();
    for (int replay = 0; replay < 10; ++replay) {
        tapFace(2, 0);  // a pop leaves its sparkles behind
        run(0.3f);
        tap("ReplayButton");
        run(0.1f);
        EXPECT_EQ(cells(), start);
    }
    // Gives the sparkles of the last pop time to end before the objects are counted.
    run(2);
    EXPECT_EQ(sceneObjects(), objects);
    EXPECT_EQ(engine().findObjectsOfType<RotateGridPoper>().size(), 1u);
}

TEST_F(RotateGridTest, EveryDeadEndOfEveryLevelShowsTheWayOutTheMomentItIsReached) {
    const int levels = static_cast<int>(manager().levels.size());
    ASSERT_GE(levels, 4);
    for (int index = 0; index < levels; ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        playLevel(index);
        settle();
        Space space;
        // Starts from the board as the running game holds it, so that the walk and the taps below
        // begin from the same faces and orientation.
        walk(space, {level().board(), level().gridPosition});
        // This also means that the start itself is no dead end, so every dead end found below has
        // a board before it.
        ASSERT_TRUE(space.endFound()) << "the level cannot be ended at all";
        if (!space.complete()) {
            // Beyond the boards nearest the start, seeded random plays reach boards deep in
            // the level; from each the level must still be able to end.
            std::cout << "level " << index + 1 << ": more than " << space.size()
                      << " boards, walked in part; " << randomPlays(space.state(0), index)
                      << " boards of random plays can still be ended\n";
            continue;
        }
        const std::vector<int> dead = space.deadEnds();
        std::vector<bool> isDead(space.size(), false);
        for (int d : dead) isDead[static_cast<std::size_t>(d)] = true;
        std::cout << "level " << index + 1 << ": " << space.size() << " boards, " << dead.size()
                  << " cannot be ended" << (dead.empty() ? "" : ", the nearest after ")
                  << (dead.empty() ? "" : describe(space, dead.front())) << "\n";
        // The first dead end of each way in: the board it comes from can still be ended.
        for (int d : dead) {
            // Skips a dead end reached from another dead end, where the way out would already be
            // showing. What is left are the boards where the mistake is made.
            if (isDead[static_cast<std::size_t>(space.parentOf(d))]) continue;
            SCOPED_TRACE("after " + describe(space, d));
            playLevel(index);
            const std::vector<int> path = space.pathTo(d);
            // The count of plays runs on through all the levels and dead ends, so only the one
            // added on this way is checked.
            const int voiceBefore = plays("incearca");
            for (std::size_t m = 0; m < path.size(); ++m) {
                // Checked before every move, so that a way out shown too early fails at the move
                // where it appears and not only at the end.
                ASSERT_FALSE(manager().wayOut().shown()) << "shown before the dead end";
                ASSERT_NO_FATAL_FAILURE(play(path[m]));
            }
            EXPECT_TRUE(manager().wayOut().shown());
            // Compares the board made by real taps, turns and falls with the one the rules
            // foretold. Without this, the walk could be judging boards the game never shows.
            EXPECT_EQ(level().board(), space.state(d).board) << "the game and its rules agree";
            EXPECT_EQ(plays("incearca"), voiceBefore + 1);
        }
    }
}

TEST_F(RotateGridTest, TheChameleonSwaysToFifteenDegreesAndBack) {
    eng::Object& figure = *manager().cameleonPlacement;
    // The sway reaches its far side after 3 s and is back after 6. At the end the angle may read
    // as just under 360, so both sides of zero are accepted.
    run(3);
    EXPECT_NEAR(figure.transform().eulerAngles().z, 15, 0.5f);
    run(3);
    const float z = figure.transform().eulerAngles().z;
    EXPECT_TRUE(z < 0.5f || z > 359.5f) << z;
}

}  // namespace
