#include "games/CameleonGridLevelManager/CameleonGridBoard.h"

#include <algorithm>

namespace Games::cap6game1 {

CameleonGridBoard::Item CameleonGridBoard::itemOf(const std::string& name) {
    if (name.find("bucket") != std::string::npos) return Item::Bucket;
    if (name.find("electric") != std::string::npos) return Item::Barrier;
    if (name.find("Popcorn") != std::string::npos) return Item::Popcorn;
    return Item::None;
}

CameleonGridBoard::Effect CameleonGridBoard::enter(Item item, int index, int colour) {
    switch (item) {
        case Item::Bucket:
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

CameleonGridBoard::CameleonGridBoard(int rows, int cols)
    : rows_(std::clamp(rows, 0, MAX_TILES)),
      cols_(rows_ > 0 ? std::clamp(cols, 0, MAX_TILES / rows_) : 0) {}

void CameleonGridBoard::setTile(int row, int col, bool floor, Item item, int index) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    tiles_[static_cast<std::size_t>(tileIndex(row, col))] = {floor, item,
                                                             static_cast<std::int8_t>(index)};
}

CameleonGridBoard::Outcome CameleonGridBoard::step(State& s, Step direction) const {
    int row = s.row, col = s.col;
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
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return Outcome::Blocked;
    const int at = tileIndex(row, col);
    const Tile& tile = tiles_[static_cast<std::size_t>(at)];
    if (!tile.floor) return Outcome::Blocked;
    const std::uint64_t bit = std::uint64_t{1} << at;
    const bool present = tile.item != Item::None && (s.used & bit) == 0;
    if (present && tile.item == Item::Barrier && tile.index != 0 && tile.index != s.colour)
        return Outcome::Zapped;
    s.row = static_cast<std::int8_t>(row);
    s.col = static_cast<std::int8_t>(col);
    if (present) {
        const Effect effect = enter(tile.item, tile.index, s.colour);
        s.colour = static_cast<std::int8_t>(effect.colour);
        if (effect.used) s.used |= bit;
    }
    return Outcome::Moved;
}

bool CameleonGridBoard::won(const State& s) const {
    for (int i = 0; i < rows_ * cols_; ++i)
        if (tiles_[static_cast<std::size_t>(i)].item == Item::Popcorn &&
            (s.used & (std::uint64_t{1} << i)) == 0)
            return false;
    return true;
}

}  // namespace Games::cap6game1
