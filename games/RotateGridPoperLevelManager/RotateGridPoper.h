#pragma once
// One level of the rotating grid: coloured smiley faces in the cells of a square grid. A
// tap on a face pops it with every face of its colour joined to it through edges, when
// they are at least three. Two buttons turn the grid a quarter turn either way; after a
// turn or a pop every face falls towards the side now at the bottom of the screen. The
// level ends when no colour has three faces left. The level is a template the level
// manager copies; the copy ends through LevelDone(0) and asks for sounds through DoSound
// (1 pop, 2 click, 3 a face whose group is too small to pop): every tap is heard, a click
// when it turns nothing.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "games/RotateGridPoperLevelManager/RotateGridBoard.h"
#include "src/events/MouseEventType.h"
#include "src/gameutil/GridRep.h"
#include "src/gameutil/StateSpace.h"
#include "src/visual/ObjectSequence.h"
#include "src/visual/TimeCalculator.h"

namespace Games::cap6game6 {

class RotateGridPoper : public eng::Component {
public:
    eng::Event<void(int)> LevelDone;
    eng::Event<void(int)> DoSound;
    static constexpr int SOUND_TOO_FEW = 3;
    // The face of the last tap too few to pop.
    eng::Ref<eng::Object> judged;
    // A group popped or the grid turned: the game goes forward.
    eng::Event<void()> Moved;
    eng::Event<void()> CannotEnd;
    eng::Ref<TavroUtils::GameUtil::GridRep> grid;
    eng::KeptVector<eng::Ref<TavroUtils::Visual::ObjectSequence>> smileyFaces;
    eng::KeptVector<eng::Ref<eng::Object>> buttons;
    bool canClick = false;
    float rotateSpeed = 2;
    float timeCalcSpeed = 0.1f;
    int gridPosition = 0;
    std::optional<TavroUtils::Visual::TimeCalculator> timeCalc;
    eng::KeptVector<eng::Ref<TavroUtils::Visual::ObjectSequence>> smileyFacesToRemove;

    // The grid's orientation in quarter turns for its angle in degrees, any angle: the
    // nearest quarter, so that a turn that ends a hair short of a whole one still counts.
    static int orientationOf(float degrees);
    // The faces as they stand, as a board of colours.
    RotateGridBoard board() const;
    // The face in a cell, or null.
    TavroUtils::Visual::ObjectSequence* faceAt(int row, int col) const;
    // The faces joined to `face` through edges by its colour, itself first.
    eng::KeptVector<TavroUtils::Visual::ObjectSequence*> groupOf(
        TavroUtils::Visual::ObjectSequence& face) const;
    // The first move of the shortest way to the level's end from the board as it stands
    // between moves, as RotateGridBoard names moves; none while the faces move, on a board
    // from which the level can no longer be ended, and when the search was cut short.
    std::optional<int> wayOn() const { return canClick ? wayOn_ : std::nullopt; }
    // The same into `group` (emptied first), for the taps: the list keeps its room.
    void groupOf(TavroUtils::Visual::ObjectSequence& face,
                 eng::KeptVector<TavroUtils::Visual::ObjectSequence*>& group) const;

    // The boards a move may look through for a way to end the level: breadth first, an end
    // is a few moves away from any board that has one (some hundreds of boards in the
    // largest level), while a board that has none leads to few others.
    static constexpr std::size_t SEARCH_LIMIT = 20000;

    static void describe(eng::Describe<RotateGridPoper>& d);

protected:
    void start() override;

private:
    void onFace(TavroUtils::Visual::ObjectSequence& face, TavroUtils::Events::MouseEventType type);
    void onButton(int index);
    void turnGridTo(float degrees);
    void collect(TavroUtils::Visual::ObjectSequence& face);
    void pop();
    void fall();
    void putQ();
    // Some order of moves from here still ends the level; the way on is kept.
    bool canStillEnd();
    void landed();
    eng::Task levelDoneIn(float seconds);

    int falling_ = 0;
    float turnAngle_ = 0;
    // Kept for their room: a tap groups faces, every fall moves some, every move asks
    // whether the level can still be ended.
    eng::KeptVector<TavroUtils::Visual::ObjectSequence*> found_;
    mutable eng::KeptVector<RotateGridBoard::Cell> cells_;
    eng::KeptVector<RotateGridBoard::Move> falls_;
    TavroUtils::GameUtil::StateSpace<RotateGridState, RotateGridStateHash> ahead_;
    std::optional<int> wayOn_;
};

}  // namespace Games::cap6game6
