// City coordinates: once the dot has reached each city, its coordinate is rebuilt on the
// three rows, units first, and the effect that follows a right number is waited out.

#include "games/FindCityCoordonates/FindCityCoordonates.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap5game1::FindCityCoordonates;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<FindCityCoordonates>(); };
    auto over = [&] { return !game() || game()->endState().has_value(); };
    while (!over()) {
        if (!hand.runUntil([&] { return over() || game()->canClick; }, 20) || over()) return;
        FindCityCoordonates& g = *game();
        const int coord = g.currentCoord;
        const std::int32_t city = g.asked;
        auto press = [&](const FindCityCoordonates::Objects& row, int digit) {
            hand.tap(*row.at(static_cast<std::size_t>(digit - 1)));
        };
        press(g.unitati, coord % 10);
        press(g.zeci, coord / 10 % 10);
        press(g.sute, coord / 100);
        hand.runUntil([&] { return over() || game()->asked != city; }, 20);
    }
}

TAVRO_GAME_WINNER("cap5game1", win);

}  // namespace
