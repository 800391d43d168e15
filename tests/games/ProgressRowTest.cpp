// The game frame's progress row: every game with a known number of rounds shows them from
// its first frame and fills one step a round through its scripted win, to the last.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/platform/event_pump.h"
#include "src/interface/ProgressRow.h"
#include "tests/games/play/Winners.h"
#include "tests/games/support/GameFixture.h"

namespace tavro_test {
namespace {

using TavroUtils::Interface::ProgressRow;

class ProgressAdvances : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    ProgressAdvances() : GameFixture(GetParam()) {}
};

TEST_P(ProgressAdvances, OneStepARoundToTheLast) {
    ProgressRow* row = engine().findObjectOfType<ProgressRow>();
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->total(), 0) << "the rounds are shown from the first frame";
    std::vector<int> seen{row->done()};
    GameHand watching(engine(), *engine().system<eng::EventPump>(), [&] {
        frame();
        if (row->done() != seen.back()) seen.push_back(row->done());
    });
    winnerFor(GetParam())(watching);
    ASSERT_EQ(outcome(), Outcome::Won);
    EXPECT_EQ(seen.back(), row->total());
    // A round done is one step more; a new phase (the robot hunt, the search for the
    // largest) starts its own count at 0; the globes lost to the computer go back.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const bool step = seen[i] == seen[i - 1] + 1;
        const bool phase = seen[i] == 0;
        const bool lost = GetParam() == "cap5game2" && seen[i] == seen[i - 1] - 1;
        EXPECT_TRUE(step || phase || lost) << seen[i - 1] << " then " << seen[i];
    }
    EXPECT_GT(seen.size(), static_cast<std::size_t>(std::min(row->total(), 2)))
        << "the row moved with the rounds";
}

INSTANTIATE_TEST_SUITE_P(Games, ProgressAdvances, ::testing::ValuesIn(scenesWithWinners()),
                         [](const auto& info) { return info.param; });

// The row itself: laid out from its middle, the step just done popping up, more rounds than
// steps filling the row.
class ProgressRowShows : public GameFixture {
protected:
    ProgressRowShows() : GameFixture("cap1game1") {}
};

TEST_F(ProgressRowShows, TheRoundsDoneFromItsMiddle) {
    ProgressRow& progress = *engine().findObjectOfType<ProgressRow>();
    auto shown = [&] {
        std::vector<eng::SpriteRenderer*> on;
        for (const auto& s : progress.steps)
            if (s->object().activeSelf()) on.push_back(s.get());
        return on;
    };
    progress.show(2, 5);
    auto on = shown();
    ASSERT_EQ(on.size(), 5u);
    EXPECT_FLOAT_EQ(on[0]->object().transform().localPosition().x, -2 * progress.spacing);
    EXPECT_FLOAT_EQ(on[2]->object().transform().localPosition().x, 0);
    for (std::size_t i = 0; i < on.size(); ++i)
        EXPECT_EQ(on[i]->sprite(), (i < 2 ? progress.doneSprite : progress.todoSprite).get()) << i;

    progress.show(3, 5);
    frame();
    frame();
    EXPECT_GT(on[2]->object().transform().localScale().x, 1.05f) << "the step just done pops";
    EXPECT_FLOAT_EQ(on[1]->object().transform().localScale().x, 1);
    EXPECT_EQ(progress.done(), 3);

    log.clear();
    progress.show(30, 40);
    EXPECT_EQ(shown().size(), progress.steps.size());
    EXPECT_EQ(progress.done(), progress.total()) << "more rounds than steps: the row is full";
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "The progress row shows 16 steps of 40"));
    progress.show(-1, 3);
    EXPECT_EQ(progress.done(), 0);
    EXPECT_EQ(shown().size(), 3u);
}

}  // namespace
}  // namespace tavro_test
