// The game kit's side of the demonstrating hand: games report useful taps and phases to the
// frame's guide.

#include "engine/core/engine.h"
#include "src/interface/GameGuide.h"
#include "src/interface/MainGameScript.h"

namespace TavroUtils::Interface {

GameGuide* MainGameScript::guide() {
    if (!guide_) guide_ = engine().findObjectOfType<GameGuide>();
    return guide_.get();
}

void MainGameScript::usefulTap() {
    if (GameGuide* g = guide()) g->usefulTap();
}

void MainGameScript::newPhase(int phase) {
    if (GameGuide* g = guide()) g->newPhase(phase);
}

}  // namespace TavroUtils::Interface
