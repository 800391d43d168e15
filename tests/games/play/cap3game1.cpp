// The addition and subtraction robot: each question answered on the pad, units first, each
// answer waited out until the pad takes the next; then the robot is tapped wherever it is
// until the sixth hit.

#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "games/CalculMatematic/CalculMatematic.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap3game1::CalculMatematic;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<CalculMatematic>(); };
    auto over = [&] { return !game() || game()->endState().has_value(); };
    auto padOn = [&] {
        const auto* key = game()->NumPadColider.at(0)->getComponent<eng::BoxCollider2D>();
        return key && key->enabled();
    };
    while (!over() && game()->canClick) {
        CalculMatematic& g = *game();
        const int bulletsBefore = g.buletIndex;
        for (const int digit : {g.resultat % 10, g.resultat / 10 % 10, g.resultat / 100})
            hand.tap(*g.NumPadColider.at(static_cast<std::size_t>(digit)));
        hand.runUntil(
            [&] {
                return over() || !game()->canClick ||
                       (padOn() && game()->buletIndex > bulletsBefore);
            },
            5);
    }
    // The robot pops up every two seconds; six hits take far less than a minute.
    const double giveUp = hand.engine().time().now() + 60;
    while (!over() && hand.engine().time().now() < giveUp) {
        CalculMatematic& g = *game();
        const auto* body = g.Robot->getComponent<eng::PolygonCollider2D>();
        if (g.Robot->activeInHierarchy() && body && body->enabled()) hand.tap(*g.Robot);
        hand.frame();
    }
}

TAVRO_GAME_WINNER("cap3game1", win);

}  // namespace
