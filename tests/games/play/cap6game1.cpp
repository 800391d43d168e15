// Chameleon grid: every level walked to its last popcorn, the odd levels by the arrow keys,
// the even ones by taps on the neighbouring tiles, each step waited out.

#include <SDL_keycode.h>

#include <array>
#include <optional>

#include "games/CameleonGridLevelManager/CameleonGridLevelManager.h"
#include "tests/games/play/Winners.h"

namespace tavro_test::cap6game1 {

using Games::cap6game1::CameleonGrid;
using Games::cap6game1::CameleonGridLevelManager;
using TavroUtils::GameUtil::GridPoint;

namespace {

// x grows downwards and y to the right, so Up from (3, 2) leads to (2, 2). The search tries
// neighbours in this order, which settles ties between equally short routes.
const std::array<std::pair<CameleonGrid::Step, GridPoint>, 4> MOVES = {{
    {CameleonGrid::Step::Up, {-1, 0}},
    {CameleonGrid::Step::Right, {0, 1}},
    {CameleonGrid::Step::Down, {1, 0}},
    {CameleonGrid::Step::Left, {0, -1}},
}};

int keyOf(CameleonGrid::Step s) {
    switch (s) {
        case CameleonGrid::Step::Up:
            return SDLK_UP;
        case CameleonGrid::Step::Down:
            return SDLK_DOWN;
        case CameleonGrid::Step::Left:
            return SDLK_LEFT;
        case CameleonGrid::Step::Right:
            return SDLK_RIGHT;
    }
    return SDLK_UP;
}

void win(GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<CameleonGridLevelManager>(); };
    // Generous: the longest level takes some thirty steps of 0.3 s, and each level ends 2 s
    // after its last popcorn.
    const double end = hand.engine().time().now() + 300;
    while (game() && !game()->endState() && hand.engine().time().now() < end) {
        CameleonGrid* level = game()->currentLevel.get();
        const auto step = level && level->canClick && !level->isMoving
                              ? level->board().nextStep(level->state())
                              : std::optional<CameleonGrid::Step>{};
        if (!step) {
            hand.frame();
            continue;
        }
        if (game()->currentLevelIndex % 2 == 0) {
            hand.key(keyOf(*step));
        } else {
            GridPoint to{level->cameleonXCoord, level->cameleonYCoord};
            for (const auto& [s, delta] : MOVES)
                if (s == *step) to = to + delta;
            hand.tap(*level->grid->getChild(to));
        }
        const eng::Ref<CameleonGrid> walking = level;
        hand.runUntil([&] { return !walking || !walking->isMoving; }, 2);
    }
}

TAVRO_GAME_WINNER("cap6game1", win);

}  // namespace
}  // namespace tavro_test::cap6game1
