// What the page's tests and benchmarks read of the running book, called from JavaScript
// (Module.ccall): where an object is on the screen, and where the open game's next right
// move touches (the points the demonstrating hand would show). Points are in the book's
// screen pixels, y up. Nothing here changes the book.

#include <emscripten/emscripten.h>

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/input/script_driver.h"
#include "src/interface/MainGameScript.h"
#include "src/interface/RightMove.h"

namespace {

TavroUtils::Interface::MainGameScript* openGame() {
    if (!eng::Engine::hasCurrent()) return nullptr;
    return eng::Engine::current().findObjectOfType<TavroUtils::Interface::MainGameScript>();
}

bool screenPoint(const nlohmann::json& target, double* xy) {
    if (!eng::Engine::hasCurrent()) return false;
    try {
        const eng::Vec2 at = eng::ScriptDriver::screenPointOf(target);
        xy[0] = at.x;
        xy[1] = at.y;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

extern "C" {

// 1 with the screen point of the object at `path` (as a script's tap finds it) in xy[0..1],
// or 0 when no active object is there.
EMSCRIPTEN_KEEPALIVE int tavro_probe_point(const char* path, double* xy) {
    return screenPoint(nlohmann::json(path), xy) ? 1 : 0;
}

// The open game's next right move: its kind (0 taps, 1 hold, 2 drag) in out[0] and its
// points, at most `most`, from out[1] on; returns their count, 0 when the game waits and
// -1 when no game is open.
EMSCRIPTEN_KEEPALIVE int tavro_probe_next_move(double* out, int most) {
    auto* game = openGame();
    if (!game) return -1;
    TavroUtils::Interface::RightMove move;
    game->nextRightMove(move);
    out[0] = static_cast<double>(move.kind());
    int count = 0;
    for (std::size_t i = 0; i < move.size() && count < most; ++i) {
        eng::Vec3 world;
        if (!move.pointOf(i, world)) continue;
        if (!screenPoint({{"world", {world.x, world.y}}}, out + 1 + 2 * count)) return 0;
        ++count;
    }
    return count;
}

// 1 once the open game has ended, with its end state (1 won, 0 lost) in *state.
EMSCRIPTEN_KEEPALIVE int tavro_probe_game_end(int* state) {
    auto* game = openGame();
    if (!game || !game->endState()) return 0;
    *state = *game->endState();
    return 1;
}
}
