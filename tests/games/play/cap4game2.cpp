// Meteor merging: two selectable meteors of one kind, each clear of the others so that a
// tap on it reaches it, are tapped one after the other; with no such pair the hand waits
// for the next meteor.

#include <optional>
#include <utility>

#include "games/MeteoritUniter/MeteoritUniter.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap4game2::Meteor;
using Games::cap4game2::MeteoritUniter;

// Farther than the largest meteor's radius from every other meteor's centre.
bool clear(const MeteoritUniter& game, const Meteor& meteor) {
    for (const auto& other : game.meteorsOnScreen)
        if (other && other.get() != &meteor &&
            (other->transform().position() - meteor.transform().position()).length() < 1.1f)
            return false;
    return true;
}

std::optional<std::pair<Meteor*, Meteor*>> pairToTap(const MeteoritUniter& game) {
    for (const auto& a : game.meteorsOnScreen) {
        if (!a || !a->Selectable() || !clear(game, *a)) continue;
        for (const auto& b : game.meteorsOnScreen)
            if (b && b != a && b->Selectable() && b->meteorType == a->meteorType && clear(game, *b))
                return std::pair{a.get(), b.get()};
    }
    return std::nullopt;
}

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<MeteoritUniter>(); };
    auto over = [&] { return !game() || game()->endState().has_value(); };
    // Fifteen falling meteors take about sixty spawns, some four and a half seconds apart.
    const double giveUp = hand.engine().time().now() + 900;
    while (!over() && hand.engine().time().now() < giveUp) {
        MeteoritUniter& g = *game();
        if (g.firstSelected) {
            hand.tap(g.firstSelected->object());  // a stray selection is let go
            continue;
        }
        const auto pair = pairToTap(g);
        if (!pair) {
            hand.run(0.25f);
            continue;
        }
        hand.tap(pair->first->object());
        if (game() && game()->firstSelected.get() == pair->first) hand.tap(pair->second->object());
        hand.run(0.1f);
    }
}

TAVRO_GAME_WINNER("cap4game2", win);

}  // namespace
