// Chameleon tongue: in every level each wooden piece is pulled out of the way first, held
// for a moment, then the disc is held on the tongue until it reaches the chameleon and the
// next level is shown.

#include <string>

#include "engine/core/object.h"
#include "games/CameleonTongueLevelManager/CameleonTongueGame.h"
#include "games/CameleonTongueLevelManager/CameleonTongueLevelManager.h"
#include "tests/games/play/Winners.h"

namespace {

using Games::cap6game2::CameleonTongueLevelManager;

// Pressed on the object, held for up to `seconds` or until `done`, let go.
void holdOn(tavro_test::GameHand& hand, const eng::Object& piece, float seconds,
            const std::function<bool()>& done) {
    const eng::Vec2 at = hand.pointOf(tavro_test::pathOf(piece));
    hand.move(at);
    hand.down(at);
    hand.frame();
    hand.runUntil(done, seconds);
    hand.up(at);
    hand.frame();
    hand.run(0.3f);
}

void win(tavro_test::GameHand& hand) {
    auto game = [&] { return hand.engine().findObjectOfType<CameleonTongueLevelManager>(); };
    auto playing = [&] { return game() && !game()->endState(); };
    while (playing()) {
        const int level = game()->currentLevelIndex;
        eng::Object& copy = game()->currentLevel->object();
        for (eng::Object* piece : copy.children())
            if (piece->name().find("wood") != std::string::npos)
                holdOn(hand, *piece, 1.5f, [] { return false; });
        eng::Object* disc = copy.find("CD");
        holdOn(hand, *disc, 6, [&] { return !disc->activeSelf(); });
        hand.runUntil([&] { return !playing() || game()->currentLevelIndex > level; }, 5);
        hand.frame();
    }
}

TAVRO_GAME_WINNER("cap6game2", win);

}  // namespace
