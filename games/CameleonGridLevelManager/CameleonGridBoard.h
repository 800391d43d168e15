#pragma once
// The rules of the chameleon grid on a plain board, apart from the scene: whether a step is
// blocked, zaps the chameleon or moves it, what the item it walks onto does to it, and when
// the level is won; and the way on that the demonstrating hand shows. The level judges its
// steps and applies its items by these rules; the level tests walk every state a level can
// reach.
//
// The board holds the tiles as they stand (floor or not, and the item on each); a State is
// where the chameleon is, its colour, and which items it has used since: buckets taken,
// barriers switched off (walked through once, a barrier does nothing more), popcorn eaten.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Games::cap6game1 {

class CameleonGridBoard {
public:
    static constexpr int MAX_TILES = 64;

    enum class Step { Down, Right, Up, Left };
    enum class Item : std::uint8_t { None, Barrier, Bucket, Popcorn };
    enum class Outcome { Blocked, Zapped, Moved };

    struct State {
        std::int8_t row = 0;
        std::int8_t col = 0;
        std::int8_t colour = 0;
        // A bit per tile whose item was used.
        std::uint64_t used = 0;
        bool operator==(const State&) const = default;
    };
    struct StateHash {
        std::size_t operator()(const State& s) const {
            return static_cast<std::size_t>(s.used * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<std::size_t>(s.row) << 16) ^
                   (static_cast<std::size_t>(s.col) << 8) ^ static_cast<std::size_t>(s.colour);
        }
    };
    // What walking onto an item does.
    struct Effect {
        int colour = 0;
        bool used = false;  // the bucket is taken, the barrier switched off, the popcorn eaten
    };

    // The item an object's name makes it: "bucket", then "electric", then "Popcorn".
    static Item itemOf(const std::string& name);
    // The chameleon of colour `colour` walks onto an item whose sequence index is `index`
    // (a barrier's colour, or the bucket's paint: it gives colour index + 1).
    static Effect enter(Item item, int index, int colour);

    CameleonGridBoard() = default;
    // Tiles beyond MAX_TILES are cut to fit.
    CameleonGridBoard(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // A tile that can be entered, with its item.
    void setTile(int row, int col, bool floor, Item item = Item::None, int index = 0);

    // The step from `s` in a direction: blocked (off the board or into a wall), a zap (into
    // a barrier that is on in another colour), or a move, after which the item walked onto
    // has done its part in `s`.
    Outcome step(State& s, Step direction) const;
    // No popcorn is left in `s`.
    bool won(const State& s) const;
    // The first step of the shortest walk from `s`, in its colour and with no zap, to the
    // nearest popcorn left, or, when none can be reached so, to the nearest paint bucket of
    // another colour; none when neither can. Searched in fixed room: no allocation.
    std::optional<Step> nextStep(const State& s) const;

    // Calls add(move, next) for each step that moves the chameleon; the move is the Step.
    template <class Add>
    void forEachMove(const State& s, Add&& add) const {
        for (Step d : {Step::Up, Step::Right, Step::Down, Step::Left}) {
            State next = s;
            if (step(next, d) == Outcome::Moved) add(static_cast<int>(d), next);
        }
    }

private:
    struct Tile {
        bool floor = false;
        Item item = Item::None;
        std::int8_t index = 0;
    };
    int tileIndex(int row, int col) const { return row * cols_ + col; }
    // The tile a step leads to; false off the board.
    bool neighbour(int& row, int& col, Step direction) const;
    // The item on the tile at `at` is there in `s` (not used).
    static bool present(const Tile& tile, const State& s, int at) {
        return tile.item != Item::None && (s.used & (std::uint64_t{1} << at)) == 0;
    }
    // The first step towards the nearest tile whose item `goal` (item, index) accepts.
    template <class Goal>
    std::optional<Step> towards(const State& s, Goal&& goal) const;

    int rows_ = 0;
    int cols_ = 0;
    std::array<Tile, MAX_TILES> tiles_{};
};

}  // namespace Games::cap6game1
