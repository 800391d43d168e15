// The first move of the shortest way to the level's end; from a board that cannot be ended,
// the replay button (the way out); when the way was not found in time, a group that pops,
// else a turn.

#include "games/RotateGridPoperLevelManager/RotateGridPoperLevelManager.h"

namespace Games::cap6game6 {

void RotateGridPoperLevelManager::nextRightMove(TavroUtils::Interface::RightMove& move) {
    RotateGridPoper* level = currentLevel.get();
    if (!level || !level->canClick || !level->grid) return;
    if (wayOut_ && wayOut_->shown()) {
        move.tap(replayButton);
        return;
    }
    if (const std::optional<int> way = level->wayOn()) {
        if (*way == RotateGridBoard::TURN_LEFT || *way == RotateGridBoard::TURN_RIGHT) {
            if (static_cast<std::size_t>(*way) < level->buttons.size())
                move.tap(level->buttons[static_cast<std::size_t>(*way)]);
            return;
        }
        const int cell = *way - RotateGridBoard::tapMove(0, 0, level->grid->cols());
        if (auto* face = level->faceAt(cell / level->grid->cols(), cell % level->grid->cols())) {
            move.tap(&face->object());
            return;
        }
    }
    for (int r = 0; r < level->grid->rows(); ++r)
        for (int c = 0; c < level->grid->cols(); ++c) {
            TavroUtils::Visual::ObjectSequence* face = level->faceAt(r, c);
            if (!face || face->CurrentChildIndex() == 0) continue;
            level->groupOf(*face, group_);
            if (group_.size() >= 3) {
                move.tap(&face->object());
                return;
            }
        }
    if (!level->buttons.empty()) move.tap(level->buttons[0]);
}

}  // namespace Games::cap6game6
