// Multiplication robot choice: the robot that shows each product tapped, each turn waited
// out until the row is back with the next question.

#include "games/RobotMath/RobotMath.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap2game3::RobotMath;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<RobotMath>(); };
    while (game() && !game()->endState()) {
        RobotMath& g = *game();
        const int askedBefore = g.asked;
        hand.tap(*g.robots.at(static_cast<std::size_t>(g.goodRobotIndex)));
        hand.runUntil(
            [&] {
                return !game() || game()->endState() ||
                       (game()->canClick && game()->asked > askedBefore);
            },
            10);
    }
}

TAVRO_GAME_WINNER("cap2game3", win);

}  // namespace
