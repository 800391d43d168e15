#pragma once
// The next right move of a game, as the demonstrating hand shows it (GameGuide): taps on
// pieces in order, a press held on one piece, or a finger drawn through points. A game
// fills one when asked (MainGameScript::nextRightMove); an empty move means that no move is
// open now (the game is waiting). It holds at most MOST steps and allocates nothing.
//
//   move.tap(keys[tens]).tap(keys[units]);      // two taps, in order
//   move.hold(*disc, 2.5f);                     // pressed and held on the disc
//   move.drag(bat).through(aim);                // pressed on the bat, drawn to a point

#include <array>
#include <cstddef>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace TavroUtils::Interface {

class RightMove {
public:
    enum class Kind { Taps, Hold, Drag };
    static constexpr std::size_t MOST = 8;

    void clear();
    bool empty() const { return count_ == 0; }
    Kind kind() const { return kind_; }
    std::size_t size() const { return count_; }
    float holdSeconds() const { return hold_; }

    // A tap on a piece, after the taps already in the move; a missing piece is skipped.
    RightMove& tap(eng::Object* piece);
    RightMove& tap(const eng::Ref<eng::Object>& piece) { return tap(piece.get()); }
    // A tap at a world point.
    RightMove& tapAt(eng::Vec3 world);
    // The move is one press on the piece, held for `seconds`.
    RightMove& hold(eng::Object& piece, float seconds);
    // The move is a press on the piece, drawn through the points added with through().
    RightMove& drag(eng::Object& piece);
    RightMove& dragFrom(eng::Vec3 world);
    RightMove& through(eng::Vec3 world);
    RightMove& through(eng::Object& piece);

    // Where step `i` touches in the world: the middle of its piece's collider (as a finger
    // taps it), or its point; pieces are read again each time, so a moving piece is followed.
    // A piece that is gone gives no point.
    bool pointOf(std::size_t i, eng::Vec3& world) const;
    // The piece of step `i`, or null for a point (or a piece gone).
    eng::Object* pieceOf(std::size_t i) const;

private:
    struct Step {
        eng::Ref<eng::Object> piece;
        eng::Vec3 at;
        bool isPiece = false;
    };
    RightMove& add(eng::Object* piece, eng::Vec3 at);

    std::array<Step, MOST> steps_;
    std::size_t count_ = 0;
    Kind kind_ = Kind::Taps;
    float hold_ = 0;
};

}  // namespace TavroUtils::Interface
