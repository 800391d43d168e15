// A game that waits (an answer being shown, the next question coming) holds its own pieces
// off, never its frame: during the wait the close button still leaves and the title still
// speaks, while the pad stays deaf. One row per game that waits, brought into its wait by a
// good answer on its pad.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "games/BirdsSelection/BirdsSelection.h"
#include "games/CosmosMathCalculation/CosmosMathCalculation.h"
#include "games/MathDivision/MathDivision.h"
#include "games/NumbersDivision/DivisionCelebration.h"
#include "games/NumbersDivision/NumbersDivision.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/sound/SoundManager.h"
#include "tests/games/support/GameFixture.h"
#include "tests/games/support/SfxStarts.h"

namespace tavro_test {
namespace {

using TavroUtils::Interface::Events::NavigationEventParams;
using TavroUtils::Interface::Events::NavigationEventSystem;
using TavroUtils::Sound::SoundManager;

// Brings four games into their wait by a right answer, then checks what still reacts during it.
// Each row names a scene and holds a function that finds the game component, taps the right digits
// and hands back the pad. The test then taps a pad key, the title and the close button in turn,
// and compares sounds, log and navigation requests. All of it has to happen before the wait ends,
// so the blocked input is checked at the start and again before the close button.
template <class G>
G& gameOf(eng::Engine& engine) {
    G* game = engine.findObjectOfType<G>();
    if (!game) throw std::logic_error("the scene has no such game component");
    return *game;
}

// The digit is the index here, so the pad's first key is 0. A digit beyond the pad makes at()
// throw.
void press(GameHand& hand, const std::vector<eng::Ref<eng::Object>>& pad, int digit) {
    hand.tap(*pad.at(static_cast<std::size_t>(digit)));
}

// The function returns a reference to the game's own list, so the game has to stay loaded while
// the test uses the pad.
struct Row {
    std::string scene;
    // Answers right on the pad, which starts the game's wait; answers the pad's keys.
    std::function<const std::vector<eng::Ref<eng::Object>>&(GameHand&)> answerRight;
};

// Googletest finds this by its name and argument type, and prints the scene instead of the raw
// bytes of the row.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.scene;
}

const Row ROWS[] = {
    {"cap1game1",
     [](GameHand& hand) -> const std::vector<eng::Ref<eng::Object>>& {
         auto& g = gameOf<Games::cap1game1::CosmosMathCalculation>(hand.engine());
         g.operationsIndex->setCurrentChildIndex(0);  // the quotient of the first fact
         press(hand, g.padColliders, g.getSumaForFO);
         return g.padColliders;
     }},
    {"cap1game2",
     [](GameHand& hand) -> const std::vector<eng::Ref<eng::Object>>& {
         auto& g = gameOf<Games::cap1game2::MathDivision>(hand.engine());
         press(hand, g.padColliders, g.suma);
         return g.padColliders;
     }},
    {"cap1game3",
     [](GameHand& hand) -> const std::vector<eng::Ref<eng::Object>>& {
         auto& g = gameOf<Games::cap1game3::NumbersDivision>(hand.engine());
         press(hand, g.PadCiliders, g.quotientOf(g.CurentIndex));
         return g.PadCiliders;
     }},
    {"cap3game2",
     [](GameHand& hand) -> const std::vector<eng::Ref<eng::Object>>& {
         auto& g = gameOf<Games::cap3game2::BirdsSelection>(hand.engine());
         // Presses three digits with the units first, leading zeros included: 45 is entered as 5,
         // 4, 0.
         for (int place = 1; place <= 100; place *= 10)
             press(hand, g.numPad, g.rezultat / place % 10);
         return g.numPad;
     }},
};

class GameWaitsTest : public GameFixture, public ::testing::WithParamInterface<Row> {
protected:
    GameWaitsTest() : GameFixture(GetParam().scene) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        // Records the targets in the order they are requested, so the test can tell a single
        // request from several.
        NavigationEventSystem::getInstance().NavigationStartEvent.add(
            [this](std::shared_ptr<NavigationEventParams> p) {
                requests.push_back(p->targetType);
            });
    }

    bool voicePlaying() {
        for (auto& sound :
             SoundManager::getInstance()->getAudibleSoundsByLayer(SoundManager::VOICE))
            if (sound->isPlaying()) return true;
        return false;
    }

    std::vector<NavigationEventParams::NavigationTargetType> requests;
};

TEST_P(GameWaitsTest, DuringTheWaitThePadIsDeafButTheTitleAndTheCloseButtonWork) {
    run(0.5f);
    const auto& pad = GetParam().answerRight(hand());
    // Without this check the rest could pass on a game that never started to wait.
    ASSERT_TRUE(eng::Input::of(engine()).blocked()) << "the good answer starts the wait";
    ASSERT_EQ(outcome(), Outcome::Playing);

    // Created after the good answer, so that the sounds started by the answer are not counted. The
    // log size is taken here for the same reason.
    const SfxStarts starts;
    const auto judged = log.texts(eng::LogLevel::Info).size();
    tap(*pad.at(1));
    EXPECT_FALSE(starts.any()) << "a key pressed in the wait is not heard";
    EXPECT_EQ(log.texts(eng::LogLevel::Info).size(), judged) << "nor judged";

    // Silences any voice still speaking, so that a playing voice after the tap can only come from
    // the title.
    for (auto& sound : SoundManager::getInstance()->getAudibleSoundsByLayer(SoundManager::VOICE))
        sound->Stop();
    tap("GameFrame/Title");
    EXPECT_TRUE(voicePlaying()) << "the title speaks again";

    ASSERT_TRUE(eng::Input::of(engine()).blocked()) << "still in the wait";
    tap("GameFrame/CloseButton");
    // Exactly one request must have been made, so neither the pad key nor the title may have asked
    // to leave.
    EXPECT_THAT(requests,
                ::testing::ElementsAre(NavigationEventParams::NavigationTargetType::CAPITOL))
        << "the close button leaves for the chapter screen";
}

// The scene name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Games, GameWaitsTest, ::testing::ValuesIn(ROWS),
                         [](const auto& info) { return info.param.scene; });

}  // namespace
}  // namespace tavro_test
