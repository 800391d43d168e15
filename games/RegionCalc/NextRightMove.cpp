// First each region: a region still to solve, or the right result once one is chosen; then
// the regions with the largest results, largest first.

#include "games/RegionCalc/RegionCalc.h"

namespace Games::cap3game3 {

void RegionCalc::nextRightMove(TavroUtils::Interface::RightMove& move) {
    if (!canClick) return;
    const int maps = static_cast<int>(allMaps.size());
    if (solvedMaps == maps) {
        for (int i = currentHighestMapIndex; i <= highestMapStartIndex + 2 && i < maps; ++i)
            if (allMaps[static_cast<std::size_t>(i)])
                move.tap(&allMaps[static_cast<std::size_t>(i)]->object());
        return;
    }
    // The chosen region, while it waits for its result (a solved one stays chosen).
    if (MathMap* map = currentSelected.get();
        map && map->calc && map->calc->object().activeSelf()) {
        const int index = indexOf(*map);
        if (index < 0) return;
        const int right = regionCalcs[static_cast<std::size_t>(index)].nr3;
        for (const eng::Ref<NumberDisplay>& choice : answerChoices)
            if (choice && choice->object().activeSelf() && choice->number() == right) {
                move.tap(&choice->object());
                return;
            }
        return;
    }
    for (const eng::Ref<MathMap>& map : allMaps)
        if (map && map->calc && map->calc->object().activeSelf()) {
            move.tap(&map->object());
            return;
        }
}

}  // namespace Games::cap3game3
