// Globe conquest: three quarters of the strongest green globe go to the weakest red globe
// whenever they are sure to take it, counting the units it grows during the flight;
// otherwise the weaker green globes gather on the strongest one.

#include <cmath>

#include "games/GlobeGame/GlobeGame.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap5game2::GlobeController;
using Games::cap5game2::GlobeGame;

// Units a target may gain while the flight is under way: its growth and a computer's move.
constexpr int MARGIN = 4;

void send(tavro_test::GameHand& hand, GlobeController& from, int part, GlobeController& to) {
    hand.tap(*from.partsToClick.at(static_cast<std::size_t>(part)));
    hand.tap(*to.selectCollider);
}

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<GlobeGame>(); };
    const double giveUp = hand.engine().time().time + 600;
    while (game() && !game()->endState() && hand.engine().time().time < giveUp) {
        GlobeGame& g = *game();
        if (!g.canClick || g.isEnd) {
            hand.frame();
            continue;
        }
        GlobeController *strongest = nullptr, *weakest = nullptr, *spare = nullptr;
        for (const auto& globe : g.globeControllers) {
            if (globe->isPlayersGlobe) {
                if (!strongest || globe->globeNumber > strongest->globeNumber)
                    strongest = globe.get();
            } else if (!weakest || globe->globeNumber < weakest->globeNumber) {
                weakest = globe.get();
            }
        }
        for (const auto& globe : g.globeControllers)
            if (globe->isPlayersGlobe && globe.get() != strongest && globe->globeNumber >= 4)
                spare = globe.get();
        if (!strongest || !weakest) {
            hand.frame();
            continue;
        }
        const int attack = static_cast<int>(std::ceil(0.75 * strongest->globeNumber));
        if (attack > weakest->globeNumber + MARGIN) {
            send(hand, *strongest, 2, *weakest);
        } else if (spare) {
            send(hand, *spare, 2, *strongest);
        } else {
            hand.run(0.5f);
            continue;
        }
        hand.runUntil([&] { return !game() || game()->endState() || game()->canClick; }, 5);
    }
}

TAVRO_GAME_WINNER("cap5game2", win);

}  // namespace
