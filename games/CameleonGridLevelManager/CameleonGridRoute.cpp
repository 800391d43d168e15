// The tile of the next step on the shortest way to the nearest popcorn that can be reached
// without a zap, or, when none can, to the nearest paint bucket of another colour: a search
// over the level as it stands, in fixed room (a level has far fewer tiles than ROOM).

#include <array>
#include <cstdint>

#include "games/CameleonGridLevelManager/CameleonGrid.h"

namespace Games::cap6game1 {
namespace {

using TavroUtils::GameUtil::GridPoint;
using TavroUtils::Visual::ObjectSequence;

constexpr int ROOM = 400;
const std::array<GridPoint, 4> NEIGHBOURS = {{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};

std::uint32_t indexOf(const eng::Object& o) {
    const auto* s = o.getComponent<ObjectSequence>();
    return s ? s->CurrentChildIndex() : 0;
}

bool named(const eng::Object* o, const char* part) {
    return o && o->name().find(part) != std::string::npos;
}

}  // namespace

eng::Object* CameleonGrid::nextTile() const {
    if (!grid || !cameleon) return nullptr;
    const int rows = grid->rows(), cols = grid->cols();
    if (rows * cols > ROOM) return nullptr;
    const GridPoint from{cameleonXCoord, cameleonYCoord};
    const std::uint32_t colour = cameleon->CurrentChildIndex();
    auto enterable = [&](GridPoint p) {
        const eng::Object* tile = grid->getChild(p);
        if (!tile || indexOf(*tile) == 0) return false;
        const eng::Object* item = itemOn(*tile);
        if (!named(item, "electric")) return true;
        return indexOf(*item) == 0 || indexOf(*item) == colour;
    };
    auto search = [&](auto goal) -> eng::Object* {
        // Each tile's first step from the chameleon (-1 unseen), and the queue of tiles.
        std::array<int, ROOM> firstStep;
        firstStep.fill(-1);
        std::array<GridPoint, ROOM> queue;
        int head = 0, tail = 0;
        auto at = [cols](GridPoint p) { return p.x * cols + p.y; };
        queue[tail++] = from;
        firstStep[static_cast<std::size_t>(at(from))] = 4;
        while (head < tail) {
            const GridPoint p = queue[static_cast<std::size_t>(head++)];
            const int step = firstStep[static_cast<std::size_t>(at(p))];
            if (p != from && goal(itemOn(*grid->getChild(p))))
                return grid->getChild(from + NEIGHBOURS[static_cast<std::size_t>(step)]);
            for (int d = 0; d < 4; ++d) {
                const GridPoint n = p + NEIGHBOURS[static_cast<std::size_t>(d)];
                if (!grid->Exists(n) || firstStep[static_cast<std::size_t>(at(n))] != -1 ||
                    !enterable(n))
                    continue;
                firstStep[static_cast<std::size_t>(at(n))] = p == from ? d : step;
                queue[static_cast<std::size_t>(tail++)] = n;
            }
        }
        return nullptr;
    };
    if (eng::Object* tile = search([](const eng::Object* i) { return named(i, "Popcorn"); }))
        return tile;
    return search(
        [colour](const eng::Object* i) { return named(i, "bucket") && indexOf(*i) + 1 != colour; });
}

}  // namespace Games::cap6game1
