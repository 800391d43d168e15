// Every game shows a right move on its piece: through its scripted win, the first piece it
// judges right swells and flashes green, whatever the game (a tapped answer, a fish caught,
// a chameleon that ate, a rocket that caught a star).

#include <string>

#include "tests/games/play/Winners.h"
#include "tests/games/support/GameFixture.h"

namespace tavro_test {
namespace {

using TavroUtils::Interface::Verdict;

class ScriptedRightPiece : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    ScriptedRightPiece() : GameFixture(GetParam()) {}
};

TEST_P(ScriptedRightPiece, IsSeenGreen) {
    const JudgedLook& look = watchJudged(Verdict::Right);
    winnerFor(GetParam())(hand());
    ASSERT_EQ(outcome(), Outcome::Won);
    EXPECT_TRUE(look.seen());
}

INSTANTIATE_TEST_SUITE_P(Games, ScriptedRightPiece, ::testing::ValuesIn(scenesWithWinners()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tavro_test
