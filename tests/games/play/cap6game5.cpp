// Cube popper: in every level its winning blocks are popped in order, each tap waited out
// until the cube is at rest again or the level is decided.

#include "tests/games/play/cap6game5.h"

#include "games/CubePoperLevelManager/CubePoperLevelManager.h"
#include "tests/games/play/Winners.h"

namespace tavro_test::cap6game5 {

using Games::cap6game5::CubePoper;
using Games::cap6game5::CubePoperLevelManager;

const std::vector<std::vector<std::string>>& winningTaps() {
    static const std::vector<std::vector<std::string>> taps = {
        {"BlockA"},            // straight down onto the finish
        {"BlockA", "BlockB"},  // a tower of two
        {"BlockA"},            // tipped to the left, onto the finish
        {"BlockD", "BlockC"},  // tipped to the right onto a block, then down
    };
    return taps;
}

namespace {

void win(GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<CubePoperLevelManager>(); };
    const double end = hand.engine().time().now() + 120;
    while (game() && !game()->endState() && hand.engine().time().now() < end) {
        const eng::Ref<CubePoper> level = game()->currentLevel;
        const auto index = static_cast<std::size_t>(game()->currentLevelIndex);
        if (!level || !level->canClick || index >= winningTaps().size()) {
            hand.frame();
            continue;
        }
        for (const std::string& block : winningTaps()[index]) {
            if (!level || !level->canClick) break;
            hand.tap(*level->object().find(block));
            hand.run(0.2f);  // the cube wakes once the block is gone
            hand.runUntil(
                [&] { return !level || !level->canClick || level->mainCubeBody->isAsleep(); }, 6);
        }
        // The level is decided, and the next one shown.
        hand.runUntil([&] { return !level || !game() || game()->endState(); }, 6);
    }
}

TAVRO_GAME_WINNER("cap6game5", win);

}  // namespace
}  // namespace tavro_test::cap6game5
