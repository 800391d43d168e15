#pragma once
// The rules of the rotating grid on a plain board of colours, apart from the scene: which
// faces a tap pops, where the faces fall at an orientation, whether the level goes on, and
// the boards one move leads to. The level plays its faces by these rules, and asks them
// whether it can still be ended; the level tests walk every board a level can reach.
//
// A cell holds a colour, 1 to 4, a fixed piece (0) that never falls, or nothing (EMPTY).
// Rows count from the top and columns from the left in the grid's own frame; the
// orientation is the grid's turn in quarters (1: turned a quarter to the left, so that
// column 0 is at the bottom).

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/kept_blocks.h"

namespace Games::cap6game6 {

class RotateGridBoard {
public:
    // Three bits a cell in two words: a board is small enough to be one of millions that
    // a search keeps.
    static constexpr int MAX_CELLS = 42;
    static constexpr int EMPTY = -1;
    static constexpr std::size_t POP_AT_LEAST = 3;

    struct Cell {
        int row = 0;
        int col = 0;
        bool operator==(const Cell&) const = default;
    };
    struct Move {
        Cell from, to;
    };
    // How a move is named to the search: a turn either way, or a tap on a cell.
    static constexpr int TURN_LEFT = 0;   // the first button, +90 degrees
    static constexpr int TURN_RIGHT = 1;  // the others, -90 degrees
    static int tapMove(int row, int col, int cols) { return 2 + row * cols + col; }

    RotateGridBoard() : RotateGridBoard(0, 0) {}
    // An empty board; rows × cols beyond MAX_CELLS are cut to fit.
    RotateGridBoard(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool inside(int row, int col) const {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }
    // The cell's colour; EMPTY outside the board.
    int at(int row, int col) const;
    void put(int row, int col, int colour);

    // The faces a tap on (row, col) collects: those joined to it through edges by its
    // colour, itself first, searched up, right, down, left. Empty for an empty cell.
    void groupOf(Cell tapped, eng::KeptVector<Cell>& group) const;
    // Lets every face that is not fixed fall towards the bottom at `orientation`, the
    // lowest first, each as far as the empty cells go; the moves made are added to `moves`.
    void fall(int orientation, eng::KeptVector<Move>* moves = nullptr);
    // Some colour still has three faces or more, joined or not: the level goes on.
    bool goesOn() const;

    bool operator==(const RotateGridBoard&) const = default;
    std::size_t hash() const;

private:
    static constexpr int PER_WORD = 21;

    std::int8_t rows_ = 0;
    std::int8_t cols_ = 0;
    // Colour + 1 in each cell's three bits: 0 is an empty cell.
    std::array<std::uint64_t, 2> cells_{};
};

// A board at an orientation, as the level stands between moves.
struct RotateGridState {
    RotateGridBoard board;
    int orientation = 0;
    bool operator==(const RotateGridState&) const = default;
};

struct RotateGridStateHash {
    std::size_t operator()(const RotateGridState& s) const {
        return s.board.hash() * 4 + static_cast<std::size_t>(s.orientation);
    }
};

// The state after a quarter turn: +1 to the left, -1 to the right; the faces fall.
RotateGridState turned(const RotateGridState& s, int quarters);

// Calls add(move, next) for every move the level takes in `s`: a turn either way, and a
// tap on each face whose group pops (each group once, named by its first cell).
template <class Add>
void forEachMove(const RotateGridState& s, Add&& add) {
    using Board = RotateGridBoard;
    add(Board::TURN_LEFT, turned(s, 1));
    add(Board::TURN_RIGHT, turned(s, -1));
    eng::KeptVector<Board::Cell> group;
    std::array<bool, Board::MAX_CELLS> seen{};
    const int cols = s.board.cols();
    for (int r = 0; r < s.board.rows(); ++r)
        for (int c = 0; c < cols; ++c) {
            if (seen[static_cast<std::size_t>(r * cols + c)]) continue;
            s.board.groupOf({r, c}, group);
            for (const Board::Cell& g : group)
                seen[static_cast<std::size_t>(g.row * cols + g.col)] = true;
            if (group.size() < Board::POP_AT_LEAST) continue;
            RotateGridState next = s;
            for (const Board::Cell& g : group) next.board.put(g.row, g.col, Board::EMPTY);
            next.board.fall(next.orientation);
            add(Board::tapMove(r, c, cols), next);
        }
}

}  // namespace Games::cap6game6
