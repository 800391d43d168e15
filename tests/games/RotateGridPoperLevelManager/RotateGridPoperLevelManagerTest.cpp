// Rotating grid (cap6game6), played through the real input path: taps on faces, on the
// turn buttons and on the replay button.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/circle_collider2d.h"
#include "games/RotateGridPoperLevelManager/RotateGridPoperLevelManager.h"
#include "src/common/ObjectController.h"
#include "tests/games/support/GameFixture.h"

namespace {

using Games::cap6game6::RotateGridPoper;
using Games::cap6game6::RotateGridPoperLevelManager;
using Outcome = tavro_test::GameFixture::Outcome;
using TavroUtils::Visual::ObjectSequence;
using Cells = std::map<std::pair<int, int>, std::uint32_t>;

// Adds 1 for o and then the count of each child's subtree, so an object without children gives 1.
int countObjects(const eng::Object& o) {
    int n = 1;
    for (const eng::Object* c : o.children()) n += countObjects(*c);
    return n;
}

// Plays the scene by taps and reads the outcome from the manager's current level. level()
// dereferences currentLevel anew on each call, so the helpers follow a replay or a step to the
// next level.
class RotateGridTest : public tavro_test::GameFixture {
protected:
    RotateGridTest() : GameFixture("cap6game6") {}

    RotateGridPoperLevelManager& manager() { return game<RotateGridPoperLevelManager>(); }
    RotateGridPoper& level() { return *manager().currentLevel; }

    // The index counts from 0 and must be set before the tap, because the replay button starts
    // whichever level the index names: playLevel(3) starts the fourth.
    void playLevel(int index) {
        manager().currentLevelIndex = index;
        tap("ReplayButton");
        frame();
    }
    // The colour in each occupied cell.
    Cells cells() {
        // Keys are {row, column} and an empty cell has no entry, so equal maps mean the same cells
        // filled with the same colours, and the size is the number of faces. Colour 0 is a fixed
        // piece.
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
        hand().runUntil([&] { return manager().currentLevel && level().canClick; }, 4);
    }
    int sceneObjects() {
        int n = 0;
        for (eng::Object* root : engine().rootObjects()) n += countObjects(*root);
        return n;
    }
};

TEST(RotateGridOrientation, TheGridsAngleReadsAsTheNearestQuarterTurn) {
    // The expected values come from rounding angle / 90 and then wrapping to 0..3: 359.99 / 90 is
    // just under 4, rounds to 4 and wraps to 0, where cutting off the fraction would give 3.
    // Likewise -90 gives -1 and then 3.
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
            // A quarter turn swaps the roles of rows and columns, so each row needs as many cells
            // as there are rows.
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
                // Looking one cell down is enough: if each coloured face has something under it, a
                // stack reaches down to the floor or to a fixed piece. A face at {1, 2} needs an
                // entry at {2, 2}, of whatever colour.
                EXPECT_TRUE(layout.count({cell.first + 1, cell.second}))
                    << cell.first << "," << cell.second << " hangs over an empty cell";
            }
        // Fixed pieces never make a group a tap would pop.
        for (const auto& [cell, colour] : layout) {
            if (colour != 0) continue;
            int joined = 0;
            for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const auto it = layout.find({cell.first + dr, cell.second + dc});
                joined += it != layout.end() && it->second == 0;
            }
            // A joined group of three has a piece with two neighbours in it, such as {2, 1}
            // between {2, 0} and {2, 2}. At most one neighbour for each piece therefore rules such
            // groups out.
            EXPECT_LE(joined, 1) << "fixed pieces joined in threes";
        }
    }
}

TEST_F(RotateGridTest, GroupsFollowEdgesWholeAndNeverCorners) {
    playLevel(3);  // the full grid: "..02", ".213", "1143", "4423"
    struct Case {
        const char* shape;
        std::vector<std::pair<int, int>> painted;
        std::pair<int, int> tapped;
        std::size_t group;
    };
    // The ring can be walked both ways round from {3, 3}, so it shows that a face reached twice is
    // counted once. The pair must stay last, as its paint is still on the grid for the tap after
    // the loop.
    const std::vector<Case> cases = {
        {"an L", {{1, 1}, {2, 1}, {3, 1}, {3, 2}}, {1, 1}, 4},
        {"a ring", {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}, {3, 3}, 8},
        {"corners", {{1, 1}, {2, 2}, {3, 3}}, {2, 2}, 1},
        {"a pair", {{3, 0}, {3, 1}}, {3, 1}, 2},
    };
    for (const Case& c : cases) {
        // Paint from the case before is wiped to 0, so just this case's cells share colour 2.
        // Painted cells must be filled ones, since faceAt is dereferenced unchecked below.
        for (const auto& [cell, colour] : cells())
            level().faceAt(cell.first, cell.second)->setCurrentChildIndex(0u);
        for (const auto& [r, col] : c.painted) level().faceAt(r, col)->setCurrentChildIndex(2u);
        const auto group = level().groupOf(*level().faceAt(c.tapped.first, c.tapped.second));
        EXPECT_EQ(group.size(), c.group) << c.shape;
    }
    // The pair, tapped, stays.
    frame();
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
    EXPECT_EQ(cells(), (Cells{{{3, 0}, 2}, {{3, 2}, 2}, {{3, 3}, 2}}));
    EXPECT_TRUE(level().canClick) << "three of a colour are left, joined or not";
    run(3);
    EXPECT_EQ(manager().currentLevelIndex, 0);
}

TEST_F(RotateGridTest, AfterAQuarterTurnTheFacesSlideToTheNewBottom) {
    tapFace(2, 0);
    settle();
    tap(*level().buttons[0]);  // +90: column 0 is now at the bottom
    settle();
    EXPECT_EQ(level().gridPosition, 1);
    // Faces keep the grid's own row and column through a turn. With column 0 at the bottom they
    // slide along row 3 towards it: columns 0, 2 and 3 become 0, 1 and 2.
    EXPECT_EQ(cells(), (Cells{{{3, 0}, 2}, {{3, 1}, 2}, {{3, 2}, 2}}));
    for (const auto& face : level().smileyFaces)
        if (face) {
            const float z = face->transform().eulerAngles().z;
            EXPECT_LT(std::min(z, 360 - z), 0.01f) << "faces stay upright";
        }
}

TEST_F(RotateGridTest, FixedPiecesStayAndHoldUpTheFacesAboveThem) {
    playLevel(3);  // "..02", ".213", "1143", "4423"
    const Cells painted = {{{0, 2}, 0}, {{0, 3}, 1}, {{1, 1}, 2}, {{1, 2}, 1}, {{1, 3}, 2},
                           {{2, 0}, 1}, {{2, 1}, 4}, {{2, 2}, 0}, {{2, 3}, 4}, {{3, 0}, 4},
                           {{3, 1}, 3}, {{3, 2}, 3}, {{3, 3}, 3}};
    for (const auto& [cell, colour] : painted)
        level().faceAt(cell.first, cell.second)->setCurrentChildIndex(colour);
    tapFace(3, 2);  // the row of 3s under the fixed piece
    settle();
    // The three 3s pop. In columns 1 and 3 the 4s of row 2 drop to row 3, but in column 2 the 0 at
    // {2, 2} keeps its place, so {3, 2} stays empty beneath it.
    const Cells after = cells();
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
    // This setup must hold before the second turn: row 1 has slid one place and left {1, 3} empty,
    // while {0, 3} is held by the fixed piece at {0, 2}. Without that gap the last two checks
    // would show nothing.
    ASSERT_EQ(level().gridPosition, 1);
    ASSERT_EQ(cells().count({0, 3}), 1u);
    ASSERT_EQ(cells().count({1, 3}), 0u);
    // The next quarter turn comes to rest a hundredth of a degree before the whole turn.
    level().grid->transform().setLocalEulerAngles({0, 0, 269.99f});
    tap(*level().buttons[0]);
    settle();
    // The position follows the angle, with 359.99 read as 0; counting on from the earlier 1 would
    // give 2.
    EXPECT_EQ(level().gridPosition, 0);
    EXPECT_EQ(cells().count({0, 3}), 0u);
    EXPECT_EQ(cells().count({1, 3}), 1u) << "the face over the gap fell down its column";
}

TEST_F(RotateGridTest, InputDuringATurnOrAFallIsIgnored) {
    tap(*level().buttons[0]);
    run(0.5f);
    tap(*level().buttons[0]);
    // {3, 0} belongs to the group of four 1s, so a tap that got through would leave 3 of the 7
    // faces.
    tapFace(3, 0);
    settle();
    EXPECT_EQ(RotateGridPoper::orientationOf(level().grid->transform().eulerAngles().z), 1)
        << "one quarter turn";
    EXPECT_EQ(cells().size(), 7u) << "nothing popped";
}

TEST_F(RotateGridTest, TheLevelEndsWhenNoColourHasThreeFacesAndTheNextFollowsTwoSecondsLater) {
    // The first pop leaves three 2s apart, the turn brings them together in row 3, and the last
    // tap clears them, so no colour has three faces left.
    tapFace(2, 0);
    settle();
    tap(*level().buttons[0]);
    settle();
    tapFace(3, 0);
    hand().runUntil([&] { return log.contains(eng::LogLevel::Info, "NO MORE MOVES, END LEVEL"); },
                    2);
    EXPECT_FALSE(level().canClick);
    // The two waits bracket the delay, counted from the log line: 1.9 s is still before the
    // change, 2.1 s is after it.
    run(1.9f);
    EXPECT_EQ(manager().currentLevelIndex, 0);
    run(0.2f);
    EXPECT_EQ(manager().currentLevelIndex, 1) << "the next level 2 s after";
    EXPECT_EQ(outcome(), Outcome::Playing);
}

TEST_F(RotateGridTest, TheReplayButtonRestartsAndTenReplaysLeaveNoObjectBehind) {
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
    // The last effects get time to remove themselves before the count. One object left by each
    // replay would show as ten too many.
    run(2);
    EXPECT_EQ(sceneObjects(), objects);
    EXPECT_EQ(engine().findObjectsOfType<RotateGridPoper>().size(), 1u);
}

TEST_F(RotateGridTest, TheChameleonSwaysToFifteenDegreesAndBack) {
    eng::Object& figure = *manager().cameleonPlacement;
    run(3);
    EXPECT_NEAR(figure.transform().eulerAngles().z, 15, 0.5f);
    run(3);
    // Back at rest the angle may read a little above 0 or a little below 360, so both ends pass.
    const float z = figure.transform().eulerAngles().z;
    EXPECT_TRUE(z < 0.5f || z > 359.5f) << z;
}

}  // namespace
