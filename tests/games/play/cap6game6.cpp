// Rotating grid: in every level, a group of three or more is popped while there is one;
// otherwise the grid is turned a quarter to the left, and the faces fall to a new bottom.

#include "games/RotateGridPoperLevelManager/RotateGridPoperLevelManager.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap6game6::RotateGridPoper;
using Games::cap6game6::RotateGridPoperLevelManager;
using TavroUtils::Visual::ObjectSequence;

// A face whose group can be popped, or null.
ObjectSequence* poppable(const RotateGridPoper& level) {
    for (int r = 0; r < level.grid->rows(); ++r)
        for (int c = 0; c < level.grid->cols(); ++c)
            if (ObjectSequence* face = level.faceAt(r, c);
                face && face->CurrentChildIndex() != 0 && level.groupOf(*face).size() >= 3)
                return face;
    return nullptr;
}

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<RotateGridPoperLevelManager>(); };
    const double end = hand.engine().time().now() + 300;
    int turnsInARow = 0;
    while (game() && !game()->endState() && hand.engine().time().now() < end) {
        const eng::Ref<RotateGridPoper> level = game()->currentLevel;
        if (!level || !level->canClick) {
            hand.frame();
            continue;
        }
        if (ObjectSequence* face = poppable(*level)) {
            hand.tap(face->object());
            turnsInARow = 0;
        } else if (++turnsInARow <= 4) {
            hand.tap(*level->buttons.at(0));
        } else {
            hand.tap(*game()->replayButton);  // a level that cannot end starts again
            turnsInARow = 0;
            continue;
        }
        hand.runUntil([&] { return !level || level->canClick; }, 5);
    }
}

TAVRO_GAME_WINNER("cap6game6", win);

}  // namespace
