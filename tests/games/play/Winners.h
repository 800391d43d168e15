#pragma once
// Scripted wins, one per game scene: from the game's first frame, a hand plays it to its
// win (the game asks for its end with the good state). Each game registers its own in
// tests/games/play/<scene>.cpp:
//
//   TAVRO_GAME_WINNER("cap1game2", [](tavro_test::GameHand& hand) { ... });
//
// A game's own test plays it alone with its fixture's hand; the whole-book chapter runs
// play every game of a chapter with the same script.

#include <string>
#include <vector>

#include "tests/games/play/GameHand.h"

namespace tavro_test {

using Winner = void (*)(GameHand&);

// The scripted win of `scene`, or nullptr when it has none.
Winner winnerFor(const std::string& scene);
// The scenes that have one.
std::vector<std::string> scenesWithWinners();

struct WinnerRegistration {
    WinnerRegistration(const char* scene, Winner winner);
};

}  // namespace tavro_test

#define TAVRO_WINNER_CONCAT_(a, b) a##b
#define TAVRO_WINNER_NAME_(line) TAVRO_WINNER_CONCAT_(winnerRegistration_, line)
#define TAVRO_GAME_WINNER(scene, winner) \
    static const ::tavro_test::WinnerRegistration TAVRO_WINNER_NAME_(__LINE__)(scene, winner)
