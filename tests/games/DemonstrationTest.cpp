// Every game shows a child who does not read what it wants: its instruction is said on
// "VOICE" when it starts and when a phase begins, and after 6 s without a useful tap a hand
// shows the next right move on the real pieces. One row per game: the hand's move, played
// back through real input, is a right one (the game counts a useful tap and takes no
// heart), and a useful tap starts the wait again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "src/gameutil/LifeHUD.h"
#include "src/interface/GameGuide.h"
#include "src/sound/AudibleSound.h"
#include "src/sound/SoundManager.h"
#include "tests/games/play/Winners.h"
#include "tests/games/support/GameFixture.h"

namespace tavro_test {
namespace {

using TavroUtils::Interface::GameGuide;
using TavroUtils::Interface::RightMove;

std::vector<std::string> games() {
    return scenesWithWinners();
}

// The games whose frames say more than one instruction.
std::vector<std::string> gamesWithPhases() {
    std::vector<std::string> found;
    for (const std::string& scene : games()) {
        std::ifstream in(std::filesystem::path(TAVRO_SOURCE_DIR) / "content/scenes" /
                         (scene + ".json"));
        const auto doc = nlohmann::json::parse(in);
        for (const auto& object : doc["objects"])
            if (object.value("template", "") == "templates/GameFrame.json" &&
                object["overrides"].value("instructions", nlohmann::json::array()).size() > 1)
                found.push_back(scene);
    }
    return found;
}

class DemonstrationTest : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    DemonstrationTest() : GameFixture(GetParam()) {}

    GameGuide& guide() {
        auto* g = engine().findObjectOfType<GameGuide>();
        if (!g) throw std::logic_error("the game's frame has no guide");
        return *g;
    }

    int hearts() {
        auto* h = engine().findObjectOfType<TavroUtils::GameUtil::LifeHUD>();
        return h ? h->_currentLifes : -1;
    }

    // Until an instruction being said has ended.
    void waitOutSaying() {
        for (int i = 0; i < 20 / STEP && guide().saying(); ++i) frame();
    }

    // The move, played by a finger through the real input path; a press is held until the
    // game counts it useful.
    void play(const RightMove& move) {
        ASSERT_TRUE(hand().play(move, [&] { return guide().usefulTaps() > taps_; }))
            << "a piece of the move is gone";
    }

    int taps_ = 0;
};

TEST_P(DemonstrationTest, TheInstructionIsSaidAndAfterSixIdleSecondsTheHandShowsARightMove) {
    GameGuide& g = guide();
    ASSERT_FALSE(g.instructions.empty());
    run(5.5f);
    EXPECT_GE(plays(GetParam() + "_0"), 1) << "the first instruction is said";
    EXPECT_FALSE(g.demonstrating()) << "the hand waits 6 s";
    // Later in games whose first move takes a while to open (pieces flying in).
    for (int i = 0; i < 10 / STEP && !g.demonstrating(); ++i) frame();
    ASSERT_TRUE(g.demonstrating()) << "the hand shows a move after 6 s without a useful tap";
    EXPECT_TRUE(plays(GetParam() + "_0") >= 2 || g.saying())
        << "the instruction is said again, unless it is still being said";

    // The hand's finger goes down on the move's first piece.
    const RightMove move = g.shownMove();
    ASSERT_FALSE(move.empty());
    for (int i = 0; i < 3 / STEP && !g.pressing(); ++i) frame();
    ASSERT_TRUE(g.pressing());
    eng::Vec3 first;
    ASSERT_TRUE(move.pointOf(0, first));
    EXPECT_LT((g.fingertip() - first).length(), 0.35f);

    // Played as shown, the move is right.
    const int heartsBefore = hearts();
    taps_ = g.usefulTaps();
    ASSERT_NO_FATAL_FAILURE(play(move));
    run(0.5f);
    EXPECT_GT(g.usefulTaps(), taps_) << "the shown move takes the game forward";
    EXPECT_EQ(hearts(), heartsBefore) << "the shown move costs no heart";
    EXPECT_NE(outcome(), Outcome::Lost);
    EXPECT_FALSE(g.demonstrating()) << "a useful tap ends the demonstration";

    // The useful tap started the wait again.
    run(5.0f);
    EXPECT_FALSE(g.demonstrating());
}

// Following the hand through a game's first phase reaches its second: the second
// instruction is said on "VOICE", and the hand shows a right move of the new phase.
class NextPhaseTest : public DemonstrationTest {};

TEST_P(NextPhaseTest, FollowingTheHandReachesTheNextPhaseWhoseInstructionIsSaid) {
    GameGuide& g = guide();
    ASSERT_GE(g.instructions.size(), 2u);
    const double giveUp = engine().time().now() + 180;
    while (g.phase() == 0 && outcome() == Outcome::Playing && engine().time().now() < giveUp) {
        RightMove move;
        script().nextRightMove(move);
        if (move.empty()) {
            frame();
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(play(move));
    }
    ASSERT_EQ(g.phase(), 1);
    frame();
    EXPECT_GE(plays(GetParam() + "_1"), 1) << "the second instruction is said";
    using TavroUtils::Sound::SoundManager;
    const auto voice = SoundManager::getInstance()->getLayerByName(SoundManager::VOICE);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->hasSound(GetParam() + "_1")) << "on the voice layer";

    waitOutSaying();
    for (int i = 0; i < 12 / STEP && !g.demonstrating(); ++i) frame();
    ASSERT_TRUE(g.demonstrating()) << "the hand shows the new phase's move";
    const RightMove move = g.shownMove();
    taps_ = g.usefulTaps();
    ASSERT_NO_FATAL_FAILURE(play(move));
    run(0.5f);
    EXPECT_GT(g.usefulTaps(), taps_);
    EXPECT_NE(outcome(), Outcome::Lost);
}

// A set of four taps: the first one, made at 4 s, is useful; the wait starts again from it,
// and the hand then shows the three taps left.
class UsefulTapTest : public GameFixture {
protected:
    UsefulTapTest() : GameFixture("cap2game1") {}
};

TEST_F(UsefulTapTest, AUsefulTapStartsTheWaitAgainAndTheHandShowsWhatIsLeft) {
    auto& g = *engine().findObjectOfType<GameGuide>();
    run(4);
    RightMove whole;
    script().nextRightMove(whole);
    ASSERT_EQ(whole.size(), 4u);
    tap(*whole.pieceOf(0));
    EXPECT_EQ(g.usefulTaps(), 1);
    run(5);
    EXPECT_FALSE(g.demonstrating()) << "9 s after the opening, 5 s after the useful tap";
    run(1.25f);
    ASSERT_TRUE(g.demonstrating());
    EXPECT_EQ(g.shownMove().size(), 3u);
    EXPECT_EQ(g.shownMove().pieceOf(0), whole.pieceOf(1));
}

// Opened as its chapter opens it, through the loading screen: the wait starts once the
// game takes taps, and the hand shows 6 s later.
class ThroughTheBookTest : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    ThroughTheBookTest() : GameFixture(GetParam(), Content::Book) {}
};

TEST_P(ThroughTheBookTest, TheHandShowsSixSecondsAfterTheGameOpens) {
    auto& g = *engine().findObjectOfType<GameGuide>();
    run(5.75f);
    EXPECT_FALSE(g.demonstrating());
    run(0.5f);
    EXPECT_TRUE(g.demonstrating());
}

INSTANTIATE_TEST_SUITE_P(Games, ThroughTheBookTest,
                         ::testing::Values("cap1game1", "cap2game1", "cap6game8"),
                         [](const auto& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(Games, DemonstrationTest, ::testing::ValuesIn(games()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Games, NextPhaseTest, ::testing::ValuesIn(gamesWithPhases()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tavro_test
