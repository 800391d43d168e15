// The geometric figure cannon: each time the cannon takes robots, the standing robot that
// carries the cannon's figure is tapped.

#include "engine/physics/rigidbody2d.h"
#include "games/RobotGeom/RobotGeom.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap4game1::RobotGeom;

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<RobotGeom>(); };
    auto over = [&] { return !game() || game()->endState().has_value(); };
    for (int shot = 0; shot < RobotGeom::FIGURES_TO_WIN && !over(); ++shot) {
        if (!hand.runUntil([&] { return over() || game()->canClick; }, 10)) return;
        if (over()) return;
        RobotGeom& g = *game();
        for (std::size_t i = 0; i < g.RobotSequence.size(); ++i) {
            const auto* body =
                g.Robots[i] ? g.Robots[i]->getComponent<eng::Rigidbody2D>() : nullptr;
            const bool standing = body && body->gravityScale() == 0;
            if (standing &&
                static_cast<int>(g.RobotSequence[i]->CurrentChildIndex()) == g.tunNumberIndex) {
                hand.tap(*g.robotColliders[i]);
                break;
            }
        }
        hand.frame();
    }
    hand.runUntil(over, 3);  // the last shot lands before the game ends
}

TAVRO_GAME_WINNER("cap4game1", win);

}  // namespace
