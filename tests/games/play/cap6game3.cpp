// Chameleon fishing: in every level one line drawn from the stick to the fish, under every
// bad thing near the way, then the next level waited for.

#include <vector>

#include "games/CameleonFishingLevelManager/CameleonFishingLevelManager.h"
#include "games/CameleonFishingLevelManager/CameleonTongue.h"
#include "tests/games/play/FishingRoute.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap6game3::CameleonFishingLevelManager;
using Games::cap6game3::CameleonTongue;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<CameleonFishingLevelManager>(); };
    auto playing = [&] { return game() && !game()->endState(); };
    while (playing()) {
        const int level = game()->currentLevelIndex;
        auto* rules =
            game()->currentLevel ? game()->currentLevel->getComponent<CameleonTongue>() : nullptr;
        if (!rules) {
            hand.frame();
            continue;
        }
        std::vector<eng::Vec2> finger;
        for (eng::Vec2 p : tavro_test::fishingRoute(*rules))
            finger.push_back(hand.pointOf(eng::Vec3(p.x, p.y, 0)));
        hand.trace(finger);
        hand.runUntil([&] { return !playing() || game()->currentLevelIndex > level; }, 2);
        hand.runUntil([&] { return !playing() || game()->canClick; }, 3);
    }
}

TAVRO_GAME_WINNER("cap6game3", win);

}  // namespace
