/*
 * Builds small boards of named cells and checks how GridRep finds cells, positions, neighbours and
 * random points, how GridPoint does text and arithmetic, and how GridConstrucor creates a board
 * from a template. A grid reads its rows and cells when its object wakes, so the fixture completes
 * the children first and activates the board last. In a GridPoint x is the row and y the column,
 * both counted from zero at the top left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "src/gameutil/GridRep.h"

using namespace TavroUtils::GameUtil;
using ::testing::ElementsAre;

namespace {

class GridTest : public ::testing::Test {
protected:
    // The options have to be ready when the engine is constructed, hence the lambda. The fixed
    // seed makes the random points the same on each run, and the content root is where the cell
    // template is loaded from.
    eng::Engine engine{[] {
        eng::EngineOptions o;
        o.contentRoot = TAVRO_TEST_DIR "/src/gameutil/fixtures/content";
        o.randomSeed = 9;
        return o;
    }()};

    // A board of `rows` x `cols` cells named "r,c", read when the grid wakes.
    GridRep& board(int rows, int cols) {
        eng::Object& g = engine.createObject("Board");
        // Kept inactive until the cells and the component are in place; a grid that woke earlier
        // would read an incomplete board.
        g.setActive(false);
        for (int r = 0; r < rows; ++r) {
            eng::Object& row = engine.createObject("row", &g);
            for (int c = 0; c < cols; ++c)
                engine.createObject(std::to_string(r) + "," + std::to_string(c), &row);
        }
        auto& grid = g.addComponent<GridRep>();
        g.setActive(true);
        return grid;
    }
};

TEST_F(GridTest, NeighboursComeInTheirFixedOrder) {
    GridRep& g = board(3, 4);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.cols(), 4);
    // In the corner only two remain: below, then right.
    EXPECT_THAT(g.getNeighbors({0, 0}, false), ElementsAre(GridPoint(1, 0), GridPoint(0, 1)));
    // Above with its two diagonals, below with its two diagonals, then left and right. Within each
    // row of three the straight neighbour comes first.
    EXPECT_THAT(g.getNeighbors({1, 1}, true),
                ElementsAre(GridPoint(0, 1), GridPoint(0, 0), GridPoint(0, 2), GridPoint(2, 1),
                            GridPoint(2, 0), GridPoint(2, 2), GridPoint(1, 0), GridPoint(1, 2)));
    // isNeighbor does not count diagonals.
    EXPECT_FALSE(g.isNeighbor({1, 1}, {2, 2}));
    EXPECT_TRUE(g.isNeighbor({1, 1}, {1, 2}));
}

TEST_F(GridTest, CellsByPositionAndPositionsByCell) {
    GridRep& g = board(3, 4);
    EXPECT_EQ(g.getAbove({0, 2}), nullptr);
    // Positions off the board, negative ones included, give null and do not throw.
    EXPECT_EQ(g.getChild({5, 0}), nullptr);
    EXPECT_EQ(g.getChild({-1, 0}), nullptr);
    eng::Object* cell = g.getChild({1, 2});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name(), "1,2");
    EXPECT_EQ(g.getBelow(*cell)->name(), "2,2");
    EXPECT_EQ(g.getPositionOfDirectChild(*cell), GridPoint(1, 2));
    eng::Object& stranger = engine.createObject("Stranger");
    // Asking for the position of a foreign object gives {-1, -1}, whereas hasAbove below throws
    // for it.
    EXPECT_EQ(g.getPositionOfDirectChild(stranger), GridPoint(-1, -1));
    EXPECT_FALSE(g.Exists(stranger));
    try {
        (void)g.hasAbove(stranger);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Not a child!");
    }
    EXPECT_EQ(g.cells().size(), 12u);
    // Index 5 with 4 columns is 1 * 4 + 1: row 1, column 1.
    EXPECT_EQ(g.cells()[5]->name(), "1,1") << "row by row from the top";
}

TEST_F(GridTest, RandomPointsNeverRepeatARowOrAColumnTwiceInARow) {
    GridRep& g = board(4, 4);
    GridPoint last = g.getRandomPoint();
    for (int i = 0; i < 20; ++i) {
        GridPoint p = g.getRandomPoint();
        EXPECT_TRUE(g.Exists(p));
        // Both coordinates must change from one point to the next, not just one of them.
        EXPECT_NE(p.x, last.x);
        EXPECT_NE(p.y, last.y);
        last = p;
    }
}

TEST(GridPointTest, TextAndArithmetic) {
    GridPoint p(2, 3);
    EXPECT_EQ(p.ToString(), "(2,3)");
    EXPECT_EQ(p.ToString(true), "2,3");
    // The raw form without brackets is the one that parses back.
    EXPECT_EQ(GridPoint::parseRaw(p.ToString(true)), p);
    EXPECT_EQ(p + GridPoint(1, -1), GridPoint(3, 2));
    EXPECT_EQ(p - GridPoint(2, 3), GridPoint::Zero());
    EXPECT_THROW(GridPoint::parseRaw("2;3"), std::invalid_argument);
}

TEST_F(GridTest, TheConstructorBuildsRowsDownAndCellsRightFromTheTemplate) {
    eng::Object& g = engine.createObject("Board");
    auto& builder = g.addComponent<GridConstrucor>();
    // Set before the first step, because the board is built during it.
    builder.rows = 2;
    builder.cols = 3;
    builder.CellTemplate = engine.loadTemplate("templates/Cell.json");
    engine.step(0.02f);
    ASSERT_EQ(g.childCount(), 2);
    EXPECT_EQ(g.child(1)->name(), "row1");
    EXPECT_FLOAT_EQ(g.child(1)->transform().localPosition().y, -1);
    eng::Object* cell = g.find("row0/cell_0_2");
    ASSERT_NE(cell, nullptr);
    // Column 2 sits at x 3, while row 1 above sits at y -1.
    EXPECT_FLOAT_EQ(cell->transform().localPosition().x, 3);
    // The builder removes itself once done and leaves a GridRep that already knows the new cells.
    EXPECT_EQ(g.getComponent<GridConstrucor>(), nullptr);
    GridRep* grid = g.getComponent<GridRep>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getChild({1, 2})->name(), "cell_1_2");
}

}  // namespace
