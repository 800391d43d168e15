// A tap on the tile of the next step towards a popcorn.

#include "games/CameleonGridLevelManager/CameleonGridLevelManager.h"

namespace Games::cap6game1 {

void CameleonGridLevelManager::nextRightMove(TavroUtils::Interface::RightMove& move) {
    CameleonGrid* level = currentLevel.get();
    if (!level || !level->canClick || level->isMoving) return;
    move.tap(level->nextTile());
}

}  // namespace Games::cap6game1
