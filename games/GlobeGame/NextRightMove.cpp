// An attack: three quarters of the strongest green globe sent to the weakest red globe (the
// red globe alone once an amount is chosen).

#include "games/GlobeGame/GlobeGame.h"

namespace Games::cap5game2 {

void GlobeGame::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!canClick || isEnd) return;
    GlobeController *strongest = nullptr, *weakest = nullptr;
    for (const eng::Ref<GlobeController>& globe : globeControllers) {
        if (!globe) continue;
        GlobeController*& pick = globe->isPlayersGlobe ? strongest : weakest;
        const bool better = globe->isPlayersGlobe ? !pick || globe->globeNumber > pick->globeNumber
                                                  : !pick || globe->globeNumber < pick->globeNumber;
        if (better) pick = globe.get();
    }
    if (!weakest) return;
    GlobeController* sender = numberToSend >= 0 ? globeAt(senderIndex) : nullptr;
    if (sender && sender->isPlayersGlobe && weakest->canSelectColliderClick) {
        move.tap(weakest->selectCollider);
        return;
    }
    if (!strongest || !strongest->canPartClick) return;
    move.tap(strongest->partsToClick[2]).tap(weakest->selectCollider);
}

}  // namespace Games::cap5game2
