/*
 * Judges steps and finds the way on a copy of the grid, with no access to the scene. step() is the
 * one place where walls, barriers and items are weighed, and the search in towards() calls it for
 * every neighbour, so a hint cannot disagree with a real step. The board stays fixed while steps
 * are tried; position, colour and used items change in the caller's State. Each tile's index
 * doubles as its bit in State::used, which ties the board to 64 tiles.
 */
#include "games/CameleonGridLevelManager/CameleonGridBoard.h"

#include <algorithm>
#include <array>

namespace Games::cap6game1 {

// The search is case-sensitive: a name with "popcorn" in small letters gives None.
CameleonGridBoard::Item CameleonGridBoard::itemOf(const std::string& name) {
    if (name.find("bucket") != std::string::npos) return Item::Bucket;
    if (name.find("electric") != std::string::npos) return Item::Barrier;
    if (name.find("Popcorn") != std::string::npos) return Item::Popcorn;
    return Item::None;
}

CameleonGridBoard::Effect CameleonGridBoard::enter(Item item, int index, int colour) {
    switch (item) {
        case Item::Bucket:
            // Paint colours start at 1, which leaves 0 for the uncoloured chameleon.
            return {index + 1, true};
        case Item::Barrier:
            // One of its own colour, or one switched off from the start: it goes off (and
            // does nothing more), and the colour goes with it.
            return {0, true};
        case Item::Popcorn:
            return {colour, true};
        case Item::None:
            break;
    }
    return {colour, false};
}

// A 10 by 10 request becomes 10 by 6, since 64 / 10 is 6. cols_ is computed from rows_, so rows_
// must stay declared first; zero rows give zero columns without dividing.
CameleonGridBoard::CameleonGridBoard(int rows, int cols)
    : rows_(std::clamp(rows, 0, MAX_TILES)),
      cols_(rows_ > 0 ? std::clamp(cols, 0, MAX_TILES / rows_) : 0) {}

void CameleonGridBoard::setTile(int row, int col, bool floor, Item item, int index) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    tiles_[static_cast<std::size_t>(tileIndex(row, col))] = {floor, item,
                                                             static_cast<std::int8_t>(index)};
}

// Changes row and col even when the answer is false, so callers pass copies.
bool CameleonGridBoard::neighbour(int& row, int& col, Step direction) const {
    switch (direction) {
        case Step::Down:
            ++row;
            break;
        case Step::Right:
            ++col;
            break;
        case Step::Up:
            --row;
            break;
        case Step::Left:
            --col;
            break;
    }
    return row >= 0 && row < rows_ && col >= 0 && col < cols_;
}

CameleonGridBoard::Outcome CameleonGridBoard::step(State& s, Step direction) const {
    int row = s.row, col = s.col;
    if (!neighbour(row, col, direction)) return Outcome::Blocked;
    const int at = tileIndex(row, col);
    const Tile& tile = tiles_[static_cast<std::size_t>(at)];
    if (!tile.floor) return Outcome::Blocked;
    const bool there = present(tile, s, at);
    // Index 0 is a barrier that is off. An uncoloured chameleon (0) is zapped by a barrier of
    // index 2, while one of colour 2 walks through. Returning here leaves s untouched.
    if (there && tile.item == Item::Barrier && tile.index != 0 && tile.index != s.colour)
        return Outcome::Zapped;
    s.row = static_cast<std::int8_t>(row);
    s.col = static_cast<std::int8_t>(col);
    if (there) {
        const Effect effect = enter(tile.item, tile.index, s.colour);
        s.colour = static_cast<std::int8_t>(effect.colour);
        if (effect.used) s.used |= std::uint64_t{1} << at;
    }
    return Outcome::Moved;
}

// A board without popcorn counts as won at once.
bool CameleonGridBoard::won(const State& s) const {
    for (int i = 0; i < rows_ * cols_; ++i)
        if (tiles_[static_cast<std::size_t>(i)].item == Item::Popcorn &&
            (s.used & (std::uint64_t{1} << i)) == 0)
            return false;
    return true;
}

template <class Goal>
std::optional<CameleonGridBoard::Step> CameleonGridBoard::towards(const State& s,
                                                                  Goal&& goal) const {
    // Each tile's first step from the start (none while unseen), and the tiles in the order
    // they were reached. Walking on in the start's colour: a step that would zap is no way.
    std::array<std::optional<Step>, MAX_TILES> firstStep{};
    std::array<bool, MAX_TILES> seen{};
    std::array<std::int8_t, MAX_TILES> queue{};
    int head = 0, tail = 0;
    if (s.row < 0 || s.row >= rows_ || s.col < 0 || s.col >= cols_) return std::nullopt;
    const int from = tileIndex(s.row, s.col);
    seen[static_cast<std::size_t>(from)] = true;
    queue[static_cast<std::size_t>(tail++)] = static_cast<std::int8_t>(from);
    // A breadth-first search: tiles leave the queue in order of distance, so the first one
    // accepted is the nearest. Each tile is marked when queued and enters once, so the queue
    // cannot overflow.
    while (head < tail) {
        const int at = queue[static_cast<std::size_t>(head++)];
        const Tile& tile = tiles_[static_cast<std::size_t>(at)];
        if (at != from && present(tile, s, at) && goal(tile.item, tile.index))
            return firstStep[static_cast<std::size_t>(at)];
        for (Step d : {Step::Up, Step::Right, Step::Down, Step::Left}) {
            // Copied afresh from s, so colours and items met on the way do not carry over. With 6
            // columns, tile 14 is row 2, column 2.
            State probe = s;
            probe.row = static_cast<std::int8_t>(at / cols_);
            probe.col = static_cast<std::int8_t>(at % cols_);
            if (step(probe, d) != Outcome::Moved) continue;
            const int next = tileIndex(probe.row, probe.col);
            if (seen[static_cast<std::size_t>(next)]) continue;
            seen[static_cast<std::size_t>(next)] = true;
            // Neighbours of the start record their own direction and tiles further on inherit it,
            // so no path has to be traced back.
            firstStep[static_cast<std::size_t>(next)] =
                at == from ? d : firstStep[static_cast<std::size_t>(at)];
            queue[static_cast<std::size_t>(tail++)] = static_cast<std::int8_t>(next);
        }
    }
    return std::nullopt;
}

std::optional<CameleonGridBoard::Step> CameleonGridBoard::nextStep(const State& s) const {
    if (auto way = towards(s, [](Item item, int) { return item == Item::Popcorn; })) return way;
    // A bucket that would give the present colour is no goal: index 1 is passed over by a
    // chameleon of colour 2.
    return towards(
        s, [&s](Item item, int index) { return item == Item::Bucket && index + 1 != s.colour; });
}

}  // namespace Games::cap6game1
