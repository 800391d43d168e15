/*
 * Plays one level on the scene's objects, with RotateGridBoard deciding what pops and where faces
 * land. The scene holds the true state: board() reads a fresh board from the cells whenever the
 * rules are asked. A tap or a button closes canClick and leads to fall(), which starts a tween for
 * each face that moves; the last one to land calls putQ(). That opens the grid again or starts the
 * end of the level, so a path that closes canClick must reach putQ().
 */
#include "games/RotateGridPoperLevelManager/RotateGridPoper.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "src/common/ObjectController.h"
#include "src/events/MouseEventSystem.h"
#include "src/events/SequenceMouseEvents.h"

namespace Games::cap6game6 {

using TavroUtils::Events::MouseEventType;
using TavroUtils::Visual::ObjectSequence;

void RotateGridPoper::describe(eng::Describe<RotateGridPoper>& d) {
    d.field("grid", &RotateGridPoper::grid)
        .field("smileyFaces", &RotateGridPoper::smileyFaces)
        .field("buttons", &RotateGridPoper::buttons)
        .field("canClick", &RotateGridPoper::canClick)
        .field("rotateSpeed", &RotateGridPoper::rotateSpeed)
        .field("timeCalcSpeed", &RotateGridPoper::timeCalcSpeed)
        .field("gridPosition", &RotateGridPoper::gridPosition);
}

// An angle of -90 becomes 270 and so 3. An angle of 359.9 rounds to 4 quarters, which the last
// remainder brings back to 0.
int RotateGridPoper::orientationOf(float degrees) {
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0) angle += 360.0f;
    return static_cast<int>(std::lround(angle / 90.0f)) % 4;
}

void RotateGridPoper::start() {
    // fall() reads timeCalc without a check, so it has to be filled before the first move.
    timeCalc.emplace(1.0f, timeCalcSpeed);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        const int index = static_cast<int>(i);
        buttons[i]->getOrAddComponent<TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
            *this, [this, index](eng::Object&, MouseEventType type) {
                if (type == MouseEventType::CLICK) onButton(index);
            });
    }
    for (const auto& face : smileyFaces) {
        if (!face) continue;
        face->object().getOrAddComponent<TavroUtils::Events::SequenceMouseEvent>().MouseEvent.add(
            this, &RotateGridPoper::onFace);
        // In the controller x is the row and y the column, the order in which the grid's cells are
        // looked up.
        const auto* at = face->object().getComponent<ObjectController>();
        eng::Object* cell = at && grid ? grid->getChild({at->x, at->y}) : nullptr;
        if (!cell) continue;
        face->object().setParent(cell, true);
        // The cell's origin is the resting place of a face, the same point at which the tweens of
        // fall() end.
        face->transform().setLocalPosition({0, 0, 0});
    }
    // Opens the grid for the first tap, or ends the level at once if no colour has three faces to
    // begin with.
    putQ();
}

// Looks at the cell's first child alone. A child that is being destroyed counts as no face, so the
// cell reads as empty before the object is gone.
ObjectSequence* RotateGridPoper::faceAt(int row, int col) const {
    eng::Object* cell = grid ? grid->getChild({row, col}) : nullptr;
    if (!cell || cell->childCount() == 0) return nullptr;
    eng::Object* first = cell->child(0);
    return first->isDestroying() ? nullptr : first->getComponent<ObjectSequence>();
}

// The index of the face's current child is its colour on the board, with 0 as the fixed piece.
// Cells without a face keep the EMPTY they start with.
RotateGridBoard RotateGridPoper::board() const {
    if (!grid) return {};
    RotateGridBoard b(grid->rows(), grid->cols());
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < b.cols(); ++c)
            if (const ObjectSequence* face = faceAt(r, c))
                b.put(r, c, static_cast<int>(face->CurrentChildIndex()));
    return b;
}

eng::KeptVector<ObjectSequence*> RotateGridPoper::groupOf(ObjectSequence& face) const {
    eng::KeptVector<ObjectSequence*> group;
    groupOf(face, group);
    return group;
}

void RotateGridPoper::groupOf(ObjectSequence& face, eng::KeptVector<ObjectSequence*>& group) const {
    group.clear();
    const auto* at = face.object().getComponent<ObjectController>();
    // The position kept in the controller is believed only if the grid really has this face in
    // that cell.
    if (!at || faceAt(at->x, at->y) != &face) {
        group.push_back(&face);  // a face outside the grid is alone
        return;
    }
    // The board was read through faceAt() just before, so each cell of the group still has its
    // face and no null enters the list.
    board().groupOf({at->x, at->y}, cells_);
    for (const RotateGridBoard::Cell& cell : cells_) group.push_back(faceAt(cell.row, cell.col));
}

void RotateGridPoper::onFace(ObjectSequence& face, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    if (!canClick) {
        DoSound.raise(2);  // the grid still turns or falls
        return;
    }
    collect(face);
    if (smileyFacesToRemove.size() < 3) {
        // Set before the sound is raised, because the listener reads it while handling the event.
        // canClick stays open, as nothing has moved.
        judged = &face.object();
        DoSound.raise(SOUND_TOO_FEW);
        return;
    }
    // Closed before the listeners and the pop run, so that no second tap is taken until putQ()
    // opens the grid.
    canClick = false;
    DoSound.raise(1);
    Moved.raise();
    pop();
    fall();
}

void RotateGridPoper::collect(ObjectSequence& face) {
    groupOf(face, found_);
    smileyFacesToRemove.clear();
    for (ObjectSequence* f : found_) smileyFacesToRemove.emplace_back(f);
}

void RotateGridPoper::pop() {
    // The loop walks smileyFacesToRemove and erases from smileyFaces, so the list being walked
    // does not change.
    for (const auto& face : smileyFacesToRemove) {
        if (!face) continue;
        eng::Object& o = face->object();
        if (auto* listener = o.getComponent<TavroUtils::Events::SequenceMouseEvent>())
            listener->MouseEvent.remove(this, &RotateGridPoper::onFace);
        // Out of its cell at once, so that the faces above fall into it in this frame.
        o.setParent(&object(), true);
        // The first child of the current look is moved to the level before the face is destroyed,
        // so that it stays behind in the scene.
        if (eng::Object* look = face->CurrentChild(); look && look->childCount() > 0) {
            eng::Object& leftBehind = *look->child(0);
            leftBehind.setParent(&object(), true);
            leftBehind.setActive(true);
        }
        eng::engine().destroy(o);
        // Gone from the count of the move check from now on, not from the frame's end.
        std::erase(smileyFaces, face);
    }
}

void RotateGridPoper::onButton(int index) {
    DoSound.raise(2);
    if (!canClick || !grid) return;
    canClick = false;
    Moved.raise();
    // Index 0 turns by +90 and any other by -90, matching TURN_LEFT and TURN_RIGHT, by which the
    // search names its moves.
    const float turn = index == 0 ? 90.0f : -90.0f;
    // The tween reads its start from turnAngle_ and writes each step back through turnGridTo(), so
    // the member must hold the grid's present angle first.
    turnAngle_ = grid->transform().localEulerAngles().z;
    eng::tween::to(
        &grid->object(), [this] { return turnAngle_; }, [this](float a) { turnGridTo(a); },
        turnAngle_ + turn, rotateSpeed)
        .setEase(eng::Ease::OutBounce)
        .onComplete([this] { fall(); });
}

void RotateGridPoper::turnGridTo(float degrees) {
    turnAngle_ = degrees;
    // The grid turns first: the faces are its descendants, and setting their world angles before
    // it would let the grid's turn tilt them again.
    grid->transform().setLocalEulerAngles({0, 0, degrees});
    // The faces turn back as the grid turns, so that they stay upright.
    for (const auto& face : smileyFaces)
        if (face && !face->object().isDestroying()) face->transform().setEulerAngles({0, 0, 0});
}

void RotateGridPoper::fall() {
    if (!grid) return;
    gridPosition = orientationOf(grid->transform().eulerAngles().z);
    // The board adds to the list it is given, so the moves of the last fall must go first. The
    // board here is a temporary; its moves are all that is kept.
    falls_.clear();
    board().fall(gridPosition, &falls_);
    falling_ = 0;
    // The board's moves in its order: each one's cell is free by the time it is made.
    for (const auto& [from, to] : falls_) {
        ObjectSequence* face = faceAt(from.row, from.col);
        if (!face) continue;
        eng::Object& moved = face->object();
        // The face belongs to its new cell from here on, while the tween only brings its picture
        // there. board() therefore shows the settled grid during the fall, and canClick alone
        // holds back taps.
        moved.setParent(grid->getChild({to.row, to.col}), true);
        if (auto* at = moved.getComponent<ObjectController>()) {
            // Without the new position, groupOf() would find another cell than the face's own and
            // treat the face as alone.
            at->x = to.row;
            at->y = to.col;
        }
        // Counted in cells: a fall from row 1 to row 4 is a distance of 3. One of the two terms is
        // zero, since a face falls along a row or a column.
        const float distance =
            static_cast<float>(std::abs(to.row - from.row) + std::abs(to.col - from.col));
        ++falling_;
        eng::tween::localMove(moved, {0, 0, 0}, timeCalc->calcTime(distance))
            .setEase(eng::Ease::InQuad)
            .onComplete([this] { landed(); });
    }
    // With no tween there is no landed() to call putQ(), and the grid would stay closed.
    if (falling_ == 0) putQ();
}

void RotateGridPoper::landed() {
    if (--falling_ == 0) putQ();
}

// Runs once the grid is at rest. A level that can no longer be ended still takes taps; CannotEnd
// just tells the listener.
void RotateGridPoper::putQ() {
    if (board().goesOn()) {
        canClick = true;
        if (!canStillEnd()) CannotEnd.raise();
        return;
    }
    canClick = false;
    eng::log::info("NO MORE MOVES, END LEVEL");
    startTask(levelDoneIn(2));
}

bool RotateGridPoper::canStillEnd() {
    // The orientation is part of the state, as the same colours fall differently when the grid
    // stands another way.
    ahead_.explore(
        {board(), gridPosition}, [](const RotateGridState& s, auto&& add) { forEachMove(s, add); },
        [](const RotateGridState& s) { return !s.board.goesOn(); }, true, SEARCH_LIMIT);
    const int end = ahead_.firstEnd();
    // Replaced on each search, so that a way on from an earlier board never outlives it.
    wayOn_ = end > 0 ? std::optional<int>(ahead_.firstMoveTo(end)) : std::nullopt;
    // A search cut short by its limit gives the level the benefit of the doubt.
    return ahead_.endFound() || !ahead_.complete();
}

eng::Task RotateGridPoper::levelDoneIn(float seconds) {
    co_await eng::wait(seconds);
    LevelDone.raise(0);
}

}  // namespace Games::cap6game6

ENG_COMPONENT(Games::cap6game6::RotateGridPoper);
