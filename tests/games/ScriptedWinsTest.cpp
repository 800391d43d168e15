// Every game's scripted win (tests/games/play/) wins its game played alone, through the real
// input path; the whole-book chapter runs rely on the same scripts.

#include "tests/games/play/Winners.h"
#include "tests/games/support/GameFixture.h"

namespace tavro_test {
namespace {

class ScriptedWin : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    ScriptedWin() : GameFixture(GetParam()) {}
};

TEST_P(ScriptedWin, WinsTheGamePlayedAlone) {
    const Winner win = winnerFor(GetParam());
    ASSERT_NE(win, nullptr);
    win(hand());
    EXPECT_EQ(outcome(), Outcome::Won) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Games, ScriptedWin, ::testing::ValuesIn(scenesWithWinners()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tavro_test
