/*
 * Holds a board as rows of cell handles and answers questions about it by position or by cell.
 * awake() fills the rows from the object's children unless the grid is already filled, then sets
 * up the random draws for rows and columns. Most lookups by cell first search the board for the
 * cell's position and then use the lookup by position. The width is that of the first row, while a
 * single cell is checked against the length of its own row.
 */
#pragma once
// A board read from its object's hierarchy: children are rows (top first), grandchildren
// cells (left first). T1 is the cell type (the object itself, or a component of it); T2 the
// row type, an array of handles to T1 with a size constructor. Answers where cells are,
// which lie around a position, and random positions that never repeat a row or a column
// twice in a row.

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "src/gameutil/GridPoint.h"
#include "src/gameutil/Randomizer.h"
#include "src/gameutil/RandomizerRules/SemiRandom.h"

namespace TavroUtils::GameUtil {

// T2 must also offer Length() and an elements sequence whose entries give a T1 pointer through
// get().
template <class T1, class T2>
class GridRepGenereic : public eng::Component {
public:
    // In kept memory, as the level copies that hold grids come and go.
    eng::KeptVector<T2> grid;
    // Set by awake() only when there are two or more rows; it draws row numbers counted from 1,
    // not 0.
    std::optional<Randomizer> rowRandom;
    std::optional<Randomizer> cellRandom;

    int rows() const { return static_cast<int>(grid.size()); }
    int Length() const { return rows(); }
    int cols() const { return grid.empty() ? 0 : grid[0].Length(); }
    // A negative index turns into a huge size_t, so at() refuses it just like one past the end.
    T2& operator[](int index) { return grid.at(static_cast<std::size_t>(index)); }

    // -- By position --
    bool Exists(GridPoint p) const {
        // cols() is the length of the first row, so a position can exist here while getChild()
        // gives nullptr, as in a shorter row.
        return p.x >= 0 && p.x <= rows() - 1 && p.y >= 0 && p.y <= cols() - 1;
    }
    // Each of these four tests looks at one edge only and takes p to be on the board: with 3 rows,
    // hasAbove({5, 0}) is true.
    bool hasAbove(GridPoint p) const { return p.x > 0; }
    bool hasBelow(GridPoint p) const { return p.x < rows() - 1; }
    bool hasToLeft(GridPoint p) const { return p.y > 0; }
    bool hasToRight(GridPoint p) const { return p.y < cols() - 1; }
    static GridPoint getPositionAbove(GridPoint p) { return {p.x - 1, p.y}; }
    static GridPoint getPositionBelow(GridPoint p) { return {p.x + 1, p.y}; }
    static GridPoint getPositionToLeft(GridPoint p) { return {p.x, p.y - 1}; }
    static GridPoint getPositionToRight(GridPoint p) { return {p.x, p.y + 1}; }

    T1* getChild(GridPoint p) const {
        if (p.x < 0 || p.x >= rows()) return nullptr;
        const T2& row = grid[static_cast<std::size_t>(p.x)];
        // The row's own length counts here, not cols(), so a short row is not read past its end.
        if (p.y < 0 || p.y >= row.Length()) return nullptr;
        return row.elements[static_cast<std::size_t>(p.y)].get();
    }
    std::vector<T1*> getChildren(const std::vector<GridPoint>& positions) const {
        std::vector<T1*> out;
        // A position without a cell still adds its nullptr, so out[i] belongs to positions[i].
        for (GridPoint p : positions) out.push_back(getChild(p));
        return out;
    }
    T1* getAbove(GridPoint p) const {
        return hasAbove(p) ? getChild(getPositionAbove(p)) : nullptr;
    }
    T1* getBelow(GridPoint p) const {
        return hasBelow(p) ? getChild(getPositionBelow(p)) : nullptr;
    }
    T1* getToLeft(GridPoint p) const {
        return hasToLeft(p) ? getChild(getPositionToLeft(p)) : nullptr;
    }
    T1* getToRight(GridPoint p) const {
        return hasToRight(p) ? getChild(getPositionToRight(p)) : nullptr;
    }

    std::vector<GridPoint> getNeighbors(GridPoint p, bool includeDiagonal) const {
        std::vector<GridPoint> out;
        const bool left = hasToLeft(p), right = hasToRight(p);
        // Adds the position in row x at p's column, then those to its left and right if diagonals
        // are wanted. For (1,1) on a 3 by 3 board the full order is (0,1), (0,0), (0,2), (2,1),
        // (2,0), (2,2), (1,0), (1,2).
        auto row = [&](int x) {
            out.push_back({x, p.y});
            if (includeDiagonal && left) out.push_back({x, p.y - 1});
            if (includeDiagonal && right) out.push_back({x, p.y + 1});
        };
        if (hasAbove(p)) row(p.x - 1);
        if (hasBelow(p)) row(p.x + 1);
        if (left) out.push_back({p.x, p.y - 1});
        if (right) out.push_back({p.x, p.y + 1});
        return out;
    }
    bool isNeighbor(GridPoint a, GridPoint b) const {
        // Diagonals do not count: (0,0) and (0,1) are neighbors, (0,0) and (1,1) are not, nor is a
        // position its own neighbor.
        for (GridPoint n : getNeighbors(a, false))
            if (n == b) return true;
        return false;
    }

    GridPoint getRandomPoint() {
        // A single row or column cannot avoid repeating itself: it is drawn plainly.
        const int r = rowRandom ? rowRandom->getRandom(false) : eng::random().range(1, rows());
        const int c = cellRandom ? cellRandom->getRandom(false) : eng::random().range(1, cols());
        // Draws count from 1 and positions from 0: draws of 3 and 1 give (2,0).
        return {r - 1, c - 1};
    }

    // -- By cell --
    bool Exists(const T1& cell) const {
        return getPositionOfDirectChild(cell) != GridPoint(-1, -1);
    }
    // Compares addresses, not contents, and returns the first match from the top left; (-1,-1)
    // means the cell was not found.
    GridPoint getPositionOfDirectChild(const T1& cell) const {
        for (int r = 0; r < rows(); ++r)
            for (int c = 0; c < cols() && c < grid[static_cast<std::size_t>(r)].Length(); ++c)
                if (grid[static_cast<std::size_t>(r)].elements[static_cast<std::size_t>(c)].get() ==
                    &cell)
                    return {r, c};
        return {-1, -1};
    }
    bool hasAbove(const T1& cell) const { return hasAbove(held(cell)); }
    bool hasBelow(const T1& cell) const { return hasBelow(held(cell)); }
    bool hasToLeft(const T1& cell) const { return hasToLeft(held(cell)); }
    bool hasToRight(const T1& cell) const { return hasToRight(held(cell)); }
    // Unlike hasAbove(cell), this does not throw for a cell that is not found: it shifts (-1,-1)
    // to (-2,-1), which is still off the board. The next three behave alike.
    GridPoint getPositionAbove(const T1& cell) const {
        return getPositionAbove(getPositionOfDirectChild(cell));
    }
    GridPoint getPositionBelow(const T1& cell) const {
        return getPositionBelow(getPositionOfDirectChild(cell));
    }
    GridPoint getPositionToLeft(const T1& cell) const {
        return getPositionToLeft(getPositionOfDirectChild(cell));
    }
    GridPoint getPositionToRight(const T1& cell) const {
        return getPositionToRight(getPositionOfDirectChild(cell));
    }
    T1* getAbove(const T1& cell) const { return getAbove(held(cell)); }
    T1* getBelow(const T1& cell) const { return getBelow(held(cell)); }
    T1* getToLeft(const T1& cell) const { return getToLeft(held(cell)); }
    T1* getToRight(const T1& cell) const { return getToRight(held(cell)); }

    // Every cell, row by row from the top, each row from the left.
    eng::KeptVector<T1*> cells() const {
        eng::KeptVector<T1*> out;
        for (const T2& row : grid)
            for (const auto& cell : row.elements) out.push_back(cell.get());
        return out;
    }

    static void describe(eng::Describe<GridRepGenereic<T1, T2>>& d) {
        d.field("grid", &GridRepGenereic::grid);
    }

protected:
    void awake() override {
        // A grid that already has rows is kept as it is. This step comes first because the ranges
        // below are taken from rows() and cols() and stay fixed afterwards.
        if (grid.empty()) readHierarchy();
        if (rows() >= 2)
            rowRandom = Randomizer::CreateRandomizer<RandomizerRules::SemiRandom>(1, rows(), false);
        if (cols() >= 2)
            cellRandom =
                Randomizer::CreateRandomizer<RandomizerRules::SemiRandom>(1, cols(), false);
    }

private:
    // Throws for an unknown cell so that (-1,-1) does not reach the edge tests, where hasBelow()
    // would be true for it on any board with rows.
    GridPoint held(const T1& cell) const {
        const GridPoint p = getPositionOfDirectChild(cell);
        if (p == GridPoint(-1, -1)) throw std::invalid_argument("Not a child!");
        return p;
    }
    void readHierarchy() {
        const auto rowObjects = object().children();
        if (rowObjects.empty()) return;
        // The first row sets the width: if it has 3 children, a row of 2 keeps its last slot as
        // T2's constructor left it, and a fourth child is ignored.
        const int columns = rowObjects[0]->childCount();
        for (eng::Object* rowObject : rowObjects) {
            T2 row(columns);
            for (int c = 0; c < columns && c < rowObject->childCount(); ++c) {
                eng::Object* cell = rowObject->child(c);
                if constexpr (std::is_same_v<T1, eng::Object>) {
                    row.elements[static_cast<std::size_t>(c)] = cell;
                } else {
                    row.elements[static_cast<std::size_t>(c)] = cell->getComponent<T1>();
                }
            }
            grid.push_back(std::move(row));
        }
    }
};

}  // namespace TavroUtils::GameUtil
