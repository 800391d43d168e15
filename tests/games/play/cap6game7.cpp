// Robot magnet: the robot is pulled right with the colour other than the magnet's; where a
// building stops it, it backs off and is steered up or down (the other way when that did
// not get it past) and pulled right again, until it bumps into the bad robot.

#include <cmath>

#include "games/RobotMagnetLevelManager/RobotMagnetLevelManager.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap6game7::RobotMagnet;
using Games::cap6game7::RobotMagnetLevelManager;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<RobotMagnetLevelManager>(); };
    auto ended = [&] { return !game() || game()->endState().has_value(); };
    const double giveUp = hand.engine().time().time + 300;
    auto robotAt = [&] { return game()->currentLevel->robot->transform().position(); };
    // Until the robot has stood still for a moment, or the game has ended.
    auto waitStuck = [&] {
        for (int tries = 0; tries < 20 && !ended(); ++tries) {
            const eng::Vec3 before = robotAt();
            hand.run(0.3f);
            if (ended() || (robotAt() - before).length() < 0.05f) return;
        }
    };
    int direction = 0;  // the arrow: 0 up, 1 down
    float lastStuckX = -100;
    while (!ended() && hand.engine().time().time < giveUp) {
        RobotMagnet& level = *game()->currentLevel;
        const int pull = level.magnet->CurrentChildIndex() == 0 ? 1 : 0;
        hand.tap(*level.buttons.at(static_cast<std::size_t>(pull)));
        waitStuck();
        if (ended()) break;
        const float x = robotAt().x;
        if (std::abs(x - lastStuckX) < 0.3f) direction = 1 - direction;
        lastStuckX = x;
        // Pushed off the wall first, with the magnet's own colour, so that sliding along
        // it does not bump it again and get pulled back.
        hand.tap(*level.buttons.at(static_cast<std::size_t>(level.magnet->CurrentChildIndex())));
        hand.run(0.4f);
        hand.tap(*level.androidButtons.at(static_cast<std::size_t>(direction)));
        waitStuck();
    }
    hand.runUntil(ended, 5);
}

TAVRO_GAME_WINNER("cap6game7", win);

}  // namespace
