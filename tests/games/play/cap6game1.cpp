// Chameleon grid: every level walked to its last popcorn, the odd levels by the arrow keys,
// the even ones by taps on the neighbouring tiles, each step waited out.

#include "tests/games/play/cap6game1.h"

#include <SDL_keycode.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "games/CameleonGridLevelManager/CameleonGridLevelManager.h"
#include "tests/games/play/Winners.h"

namespace tavro_test::cap6game1 {

using Games::cap6game1::CameleonGrid;
using Games::cap6game1::CameleonGridLevelManager;
using TavroUtils::GameUtil::GridPoint;
using TavroUtils::Visual::ObjectSequence;

namespace {

// x grows downwards and y to the right, so Up from (3, 2) leads to (2, 2). The search tries
// neighbours in this order, which settles ties between equally short routes.
const std::array<std::pair<CameleonGrid::Step, GridPoint>, 4> MOVES = {{
    {CameleonGrid::Step::Up, {-1, 0}},
    {CameleonGrid::Step::Right, {0, 1}},
    {CameleonGrid::Step::Down, {1, 0}},
    {CameleonGrid::Step::Left, {0, -1}},
}};

// The item on a tile (its child 2, skipping the chameleon), or null.
const eng::Object* itemOn(const eng::Object& tile) {
    // An item being destroyed is still listed as a child, so it is skipped to keep an already
    // taken one from counting as a goal.
    for (int i = 2; i < tile.childCount(); ++i)
        if (tile.child(i)->name() != "Cameleon" && !tile.child(i)->isDestroying())
            return tile.child(i);
    return nullptr;
}

// An object without a sequence counts as index 0, which makes such a tile impossible to enter.
std::uint32_t indexOf(const eng::Object& o) {
    const auto* s = o.getComponent<ObjectSequence>();
    return s ? s->CurrentChildIndex() : 0;
}

}  // namespace

// Only the first step of the route is returned. The caller asks again after each move, so a
// changed colour or a taken item is taken into account.
std::optional<CameleonGrid::Step> nextStep(const CameleonGrid& level) {
    const auto& grid = *level.grid;
    const GridPoint from{level.cameleonXCoord, level.cameleonYCoord};
    const std::uint32_t colour = level.cameleon->CurrentChildIndex();
    auto enterable = [&](GridPoint p) {
        const eng::Object* tile = grid.getChild(p);
        if (!tile || indexOf(*tile) == 0) return false;
        const eng::Object* item = itemOn(*tile);
        if (!item || item->name().find("electric") == std::string::npos) return true;
        // An electric item lets the chameleon through at index 0 or at its own colour: with colour
        // 2, indices 0 and 2 pass and 1 blocks.
        return indexOf(*item) == 0 || indexOf(*item) == colour;
    };
    // Breadth-first search: the queue is first in, first out, so the first tile that meets the
    // goal is also the one fewest steps away. Tiles that can't be entered are never queued, even
    // as goals.
    auto search = [&](const std::function<bool(const eng::Object*)>& goal)
        -> std::optional<CameleonGrid::Step> {
        std::map<std::pair<int, int>, std::optional<CameleonGrid::Step>> firstStep;
        std::deque<GridPoint> queue{from};
        // The start is marked as visited with no step of its own, so no route leads back through
        // it.
        firstStep[{from.x, from.y}] = std::nullopt;
        while (!queue.empty()) {
            const GridPoint p = queue.front();
            queue.pop_front();
            if (p != from && goal(itemOn(*grid.getChild(p)))) return firstStep[{p.x, p.y}];
            for (const auto& [step, delta] : MOVES) {
                const GridPoint n = p + delta;
                if (!grid.Exists(n) || firstStep.count({n.x, n.y}) || !enterable(n)) continue;
                // Each tile inherits the step that left the start. Going Right from (2, 2) to (2,
                // 3) and then Down to (3, 3) stores Right for both tiles.
                firstStep[{n.x, n.y}] = p == from ? step : firstStep[{p.x, p.y}];
                queue.push_back(n);
            }
        }
        return std::nullopt;
    };
    auto named = [](const eng::Object* item, const char* part) {
        return item && item->name().find(part) != std::string::npos;
    };
    if (auto s = search([&](const eng::Object* i) { return named(i, "Popcorn"); })) return s;
    // Bucket indices run one below the chameleon's: bucket 1 matches colour 2 and is no goal then.
    // At colour 0 every bucket qualifies.
    return search(
        [&](const eng::Object* i) { return named(i, "bucket") && indexOf(*i) + 1 != colour; });
}

namespace {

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
        // A step is worked out only while the level takes input and stands still, since the search
        // starts from the chameleon's current tile. Otherwise a frame passes and the state is read
        // again.
        const auto step = level && level->canClick && !level->isMoving
                              ? nextStep(*level)
                              : std::optional<CameleonGrid::Step>{};
        if (!step) {
            hand.frame();
            continue;
        }
        // The index starts at 0, so the first level has index 0 and uses the keys, the second has
        // index 1 and uses taps.
        if (game()->currentLevelIndex % 2 == 0) {
            hand.key(keyOf(*step));
        } else {
            GridPoint to{level->cameleonXCoord, level->cameleonYCoord};
            for (const auto& [s, delta] : MOVES)
                if (s == *step) to = to + delta;
            hand.tap(*level->grid->getChild(to));
        }
        // The level may go away during the step, so the reference is tested before isMoving is
        // read.
        const eng::Ref<CameleonGrid> walking = level;
        hand.runUntil([&] { return !walking || !walking->isMoving; }, 2);
    }
}

TAVRO_GAME_WINNER("cap6game1", win);

}  // namespace
}  // namespace tavro_test::cap6game1
