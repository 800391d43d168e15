// The level's winning blocks still standing, in their order.

#include "games/CubePoperLevelManager/CubePoperLevelManager.h"

namespace Games::cap6game5 {

void CubePoperLevelManager::nextRightMove(TavroUtils::Interface::RightMove& move) {
    CubePoper* level = currentLevel.get();
    if (!level || !level->canClick) return;
    if (level->mainCubeBody && !level->mainCubeBody->isAsleep()) return;  // still falling
    for (const eng::Ref<eng::Object>& block : level->solution)
        if (block && !block->isDestroying()) move.tap(block);
}

}  // namespace Games::cap6game5
