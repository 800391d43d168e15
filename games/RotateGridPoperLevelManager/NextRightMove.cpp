// A face whose group of one colour can be popped; when there is none, a turn of the grid.

#include "games/RotateGridPoperLevelManager/RotateGridPoperLevelManager.h"

namespace Games::cap6game6 {

void RotateGridPoperLevelManager::nextRightMove(TavroUtils::Interface::RightMove& move) {
    RotateGridPoper* level = currentLevel.get();
    if (!level || !level->canClick || !level->grid) return;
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
