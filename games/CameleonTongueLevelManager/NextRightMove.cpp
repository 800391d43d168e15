// Each wooden piece pulled out of the way first, held on the tongue for a moment; then the
// disc, held until the chameleon has it.

#include <algorithm>

#include "games/CameleonTongueLevelManager/CameleonController.h"
#include "games/CameleonTongueLevelManager/CameleonTongueGame.h"
#include "games/CameleonTongueLevelManager/CameleonTongueLevelManager.h"

namespace Games::cap6game2 {

void CameleonTongueGame::caughtPiece(eng::Object& piece) {
    if (!wasCaught(piece)) caught_.push_back(&piece);
    Caught.raise();
}

bool CameleonTongueGame::wasCaught(const eng::Object& piece) const {
    return std::any_of(caught_.begin(), caught_.end(),
                       [&](const eng::Ref<eng::Object>& p) { return p.get() == &piece; });
}

void CameleonTongueLevelManager::nextRightMove(TavroUtils::Interface::RightMove& move) {
    CameleonTongueGame* level = currentLevel.get();
    if (!level || gameIsDead) return;
    const auto* chameleon = level->object().getComponentInChildren<CameleonController>();
    if (!chameleon || !chameleon->canClick || chameleon->isMouseDown) return;
    for (eng::Object* piece : level->object().children())
        if (piece->activeSelf() && piece->name().find("wood") != std::string::npos &&
            !level->wasCaught(*piece)) {
            move.hold(*piece, 1.5f);
            return;
        }
    if (eng::Object* disc = level->object().find("CD"); disc && disc->activeSelf())
        move.hold(*disc, 3);
}

}  // namespace Games::cap6game2
