/*
 * Holds a grid of colours packed into two words and plays the moves on it without touching the
 * scene. The group search, the fall and the colour count read cells through at(), which answers
 * EMPTY past an edge, so a search may step off the board without a check of its own. turned()
 * works on a copy of its state, which lets a search branch from one state many times.
 */
#include "games/RotateGridPoperLevelManager/RotateGridBoard.h"

#include <algorithm>

namespace Games::cap6game6 {

// rows_ is declared before cols_, so it is already set when the column limit is worked out from
// it. Asking for 8 by 6 gives 42 / 8 = 5 columns; zero rows give zero columns and avoid the
// division.
RotateGridBoard::RotateGridBoard(int rows, int cols)
    : rows_(static_cast<std::int8_t>(std::clamp(rows, 0, MAX_CELLS))),
      cols_(static_cast<std::int8_t>(rows_ > 0 ? std::clamp(cols, 0, MAX_CELLS / rows_) : 0)) {}

int RotateGridBoard::at(int row, int col) const {
    if (!inside(row, col)) return EMPTY;
    const int i = row * cols_ + col;
    // Cell 25 lies in word 1 at place 4, so its bits start at 12. Taking one off the stored value
    // turns 0 back into EMPTY.
    const auto bits = cells_[static_cast<std::size_t>(i / PER_WORD)] >> (3 * (i % PER_WORD));
    return static_cast<int>(bits & 7) - 1;
}

void RotateGridBoard::put(int row, int col, int colour) {
    if (!inside(row, col)) return;
    const int i = row * cols_ + col;
    auto& word = cells_[static_cast<std::size_t>(i / PER_WORD)];
    const int shift = 3 * (i % PER_WORD);
    // The old three bits are cleared before the new value goes in. Without the clamp, a colour
    // above 6 would spill into the next cell's bits.
    word = (word & ~(std::uint64_t{7} << shift)) |
           (static_cast<std::uint64_t>(std::clamp(colour, EMPTY, 6) + 1) << shift);
}

void RotateGridBoard::groupOf(Cell tapped, eng::KeptVector<Cell>& group) const {
    group.clear();
    const int colour = at(tapped.row, tapped.col);
    if (colour == EMPTY) return;
    // Depth first, in the order up, right, down, left, as a hand would trace it.
    auto join = [&](auto& self, Cell c) -> void {
        // Joining the group before looking around also marks the cell as visited; otherwise two
        // neighbours would call each other without end.
        group.push_back(c);
        const std::array<Cell, 4> around = {
            {{c.row - 1, c.col}, {c.row, c.col + 1}, {c.row + 1, c.col}, {c.row, c.col - 1}}};
        for (const Cell& next : around)
            if (at(next.row, next.col) == colour &&
                std::find(group.begin(), group.end(), next) == group.end())
                self(self, next);
    };
    join(join, tapped);
}

void RotateGridBoard::fall(int orientation, eng::KeptVector<Move>* moves) {
    // The remainder of a negative number is negative in C++, so -1 becomes 3 by way of the added
    // 4.
    const int o = ((orientation % 4) + 4) % 4;
    // Where the faces fall: the last row, column 0, row 0, the last column.
    const std::array<Cell, 4> towards = {{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
    const Cell d = towards[static_cast<std::size_t>(o)];
    auto settle = [&](int row, int col) {
        const int colour = at(row, col);
        // A fixed piece stays where it is, and being not EMPTY it also stops the faces that slide
        // towards it.
        if (colour == EMPTY || colour == 0) return;
        int r = row, c = col;
        // at() gives EMPTY outside the board as well, so inside() is what stops a face at the
        // edge.
        while (inside(r + d.row, c + d.col) && at(r + d.row, c + d.col) == EMPTY) {
            r += d.row;
            c += d.col;
        }
        if (r == row && c == col) return;
        put(row, col, EMPTY);
        put(r, c, colour);
        if (moves) moves->push_back({{row, col}, {r, c}});
    };
    // The faces nearest the bottom settle first.
    if (o == 0 || o == 2) {
        // With faces in rows 0 and 1 above an empty row 2, row 1 drops to 2 first and row 0 then
        // to 1. In the other order the upper face would find its way blocked and stay.
        for (int i = 0; i < rows_; ++i)
            for (int c = cols_ - 1; c >= 0; --c) settle(o == 0 ? rows_ - 1 - i : i, c);
    } else {
        for (int i = 0; i < cols_; ++i)
            for (int r = 0; r < rows_; ++r) settle(r, o == 1 ? i : cols_ - 1 - i);
    }
}

bool RotateGridBoard::goesOn() const {
    std::array<int, 5> perColour{};
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (const int colour = at(r, c);
                colour > 0 && colour < static_cast<int>(perColour.size()))
                ++perColour[static_cast<std::size_t>(colour)];
    // Slot 0 is skipped because the count leaves out fixed pieces.
    return std::any_of(perColour.begin() + 1, perColour.end(),
                       [](int n) { return n >= static_cast<int>(POP_AT_LEAST); });
}

std::size_t RotateGridBoard::hash() const {
    // The size is mixed in because empty boards of different sizes hold the same words. The same
    // fields decide equality, so equal boards hash alike.
    const std::uint64_t h =
        (cells_[0] * 0x9E3779B97F4A7C15ull) ^ (cells_[1] + 0x632BE59BD9B4E019ull) ^
        (static_cast<std::uint64_t>(rows_) << 56) ^ (static_cast<std::uint64_t>(cols_) << 48);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

RotateGridState turned(const RotateGridState& s, int quarters) {
    RotateGridState next = s;
    next.orientation = ((s.orientation + quarters) % 4 + 4) % 4;
    next.board.fall(next.orientation);
    return next;
}

}  // namespace Games::cap6game6
