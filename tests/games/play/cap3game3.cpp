// Map regions: every region chosen and answered with its result, each answer's flight
// waited out; then the three regions with the largest results, largest first.

#include "games/RegionCalc/RegionCalc.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap3game3::RegionCalc;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<RegionCalc>(); };
    if (!game()) return;
    for (std::size_t i = 0; game() && !game()->endState() && i < game()->allMaps.size(); ++i) {
        RegionCalc& g = *game();
        const int solved = g.solvedMaps;
        hand.tap(g.allMaps[i]->object());
        for (const auto& choice : g.answerChoices)
            if (choice->object().activeSelf() && choice->number() == g.regionCalcs[i].nr3) {
                hand.tap(choice->object());
                break;
            }
        hand.runUntil(
            [&] {
                return !game() || game()->endState() ||
                       (game()->canClick && game()->solvedMaps > solved);
            },
            5);
    }
    for (int k = 0; k < 3 && game() && !game()->endState(); ++k) {
        RegionCalc& g = *game();
        hand.tap(g.allMaps[static_cast<std::size_t>(g.currentHighestMapIndex)]->object());
    }
    // The last region's flash is seen before the game ends.
    hand.runUntil([&] { return !game() || game()->endState().has_value(); }, 3);
}

TAVRO_GAME_WINNER("cap3game3", win);

}  // namespace
