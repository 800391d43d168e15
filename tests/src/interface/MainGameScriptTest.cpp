/*
 * Tests how a mini-game ends and what the helper kit shared by the games does, by running real
 * engine scenes and reading the traces left behind. The fixture loads the scenes, a case sets the
 * playlist position and makes a game, and the game's end then shows in the movie request, the
 * playlist index, the log and the analytics file. The playlist and the last movie request are
 * static, so cases that end a game set the chapter's position first. The kit cases add a camera
 * and colliders, or sprites and sounds, and call the helpers through a class that makes them
 * public.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/event_pump.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "interface_test_support.h"
#include "src/gameutil/LifeHUD.h"
#include "src/gameutil/Randomizer.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MainGameScript.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/sound/SoundManager.h"
#include "src/visual/ObjectSequence.h"

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;

namespace {

// Adds nothing, so what the cases observe is the behaviour of the base class alone.
class Game : public MainGameScript {};

// A game made of nothing but the kit, for the kit's own tests.
class KitGame : public MainGameScript {
public:
    using MainGameScript::addSfx;
    using MainGameScript::draw;
    using MainGameScript::fadeAll;
    using MainGameScript::inputPaused;
    using MainGameScript::loseLife;
    using MainGameScript::onTap;
    using MainGameScript::pauseInput;
    using MainGameScript::play;
    using MainGameScript::resumeInput;
    using MainGameScript::showNumber;
};

class DieTest : public InterfaceTesting::FlowTest {
protected:
    // The order matters: the game number is read from the scene name, so cap2game5 has to be the
    // scene loaded last. The log is cleared at the end so that a case finds only its own messages
    // in it.
    void SetUp() override {
        ASSERT_TRUE(engine.loadSceneNow("Book"));
        ASSERT_TRUE(engine.loadSceneNow("cap2game5"));
        Navigation::Navigator::getInstance()
            .setLoadingScreenTemplate<InterfaceTesting::FakeLoadingScreen>(
                engine.loadTemplate("templates/FakeLoading.json"));
        // Chapters count from zero here but from one in movie names: index 1 becomes the "c2" of
        // "c2o5g.mp4".
        ActionList::currentChapterIndex = 1;
        log.clear();
    }
    Game& game() { return engine.createObject("Game").addComponent<Game>(); }
    // Reads the file anew on each call. A file that does not exist gives an empty list, so a
    // missing report fails the size check before anything is parsed.
    std::vector<std::string> analytics() const {
        std::vector<std::string> lines;
        std::ifstream in(data_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// The second name has two digits after "game", so reading just the last digit would give 2, and
// taking the first number in the name would give 6.
TEST(GameNumber, IsReadFromTheSceneName) {
    EXPECT_EQ(MainGameScript::gameNumberOf("cap2game5"), 5);
    EXPECT_EQ(MainGameScript::gameNumberOf("cap6game12"), 12);
}

TEST_F(DieTest, AWonGameRequestsTheGoodOutroAndIsReportedOnce) {
    ActionList::chapters[1]->currentIndex = 2;  // the NONE entry comes next: nothing else runs
    Game& g = game();
    g.die(1);
    // The chapter comes from the playlist, the game number from the scene.
    auto config = MovieConfig::lastInstance;
    ASSERT_TRUE(config);
    // Built from chapter index 1 plus one, the 5 of cap2game5, and "g" for state 1; other states
    // give "b".
    EXPECT_EQ(config->targetMovie, "c2o5g.mp4");
    EXPECT_EQ(config->targetScene, "Interface_Capitol");
    EXPECT_TRUE(config->showRestartAndContinue);
    EXPECT_FALSE(config->showControlUI);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:VideoPlayer"));
    EXPECT_EQ(ActionList::chapters[1]->currentIndex, 3) << "the playlist moved past the game";
    // The second call uses the other state on purpose: had it been accepted, the file would hold a
    // second line with state 0.
    g.die(0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Cannot call die more than 1 time!!!"));
    ASSERT_EQ(analytics().size(), 1u);
    const auto line = nlohmann::json::parse(analytics()[0]);
    EXPECT_EQ(line["event"], "gameOver");
    EXPECT_EQ(line["entries"]["game"], "cap2game5");
    EXPECT_EQ(line["entries"]["state"], 1);
}

TEST_F(DieTest, TheAnalyticsLineCarriesTheSecondsSinceTheGameWasMade) {
    ActionList::chapters[1]->currentIndex = 2;
    steps(10);  // before the game: not counted
    Game& g = game();
    steps(50, 0.05f);
    g.die(0);
    ASSERT_EQ(analytics().size(), 1u);
    const auto line = nlohmann::json::parse(analytics()[0]);
    EXPECT_EQ(line["entries"]["state"], 0);
    // 50 frames of 0.05 s make 2.5 s. The tolerance is just over one frame, so it does not matter
    // whether the first or last frame is counted.
    EXPECT_NEAR(line["entries"]["seconds"].get<double>(), 2.5, 0.051);
}

TEST_F(DieTest, AnyOtherStateIsALoss) {
    for (int state : {0, 7}) {
        // Set again on each pass, because ending the game moves the position forward.
        ActionList::chapters[1]->currentIndex = 2;
        game().die(state);
        EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "c2o5b.mp4") << state;
        // Gives the load of the video scene 1.5 s to finish before the game scene is loaded by
        // hand for the next state.
        for (int i = 0; i < 30; ++i) engine.step(0.05f);
        ASSERT_TRUE(engine.loadSceneNow("cap2game5"));
    }
}

// The outro is requested first and starts loading VideoPlayer. The playlist then moves to the
// movie entry, whose own request for the same scene is turned down, so the last movie request must
// still be the outro with its restart and continue buttons.
TEST_F(DieTest, AMovieAfterTheGameWaitsBehindTheOutroAndItsRequestIsRefused) {
    ActionList::chapters[1]->currentIndex = 0;  // the NON_VISUAL movie comes next
    game().die(0);
    ASSERT_TRUE(MovieConfig::lastInstance);
    EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "c2o5b.mp4") << "the outro plays";
    EXPECT_TRUE(MovieConfig::lastInstance->showRestartAndContinue);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Processing:cap2extra - MOVIE - NON_VISUAL"));
    EXPECT_TRUE(log.contains(
        eng::LogLevel::Warning,
        "Could not load level VideoPlayer, because level: VideoPlayer is already loading."));
    EXPECT_EQ(ActionList::chapters[1]->currentIndex, 1) << "the position rests on the movie";
    EXPECT_EQ(progress(), R"({"CURRENT_CHAPTER":"1", "ACTION_INDEX":"1"})")
        << "a later run starts at the movie too";
}

// The kit's taps go through the real pointer path: a camera, colliders, events.
class KitTest : public DieTest {
protected:
    // The camera comes after the base set-up, so it is made in the game scene that set-up loads
    // last. The screen positions used by tap need it to find a collider.
    void SetUp() override {
        DieTest::SetUp();
        engine.createObject("Main Camera").addComponent<eng::Camera>();
    }
    // The collider is one unit wide and centred on x: a piece at 2 covers 1.5 to 2.5, which leaves
    // x = 0 free between pieces at -2 and 2.
    eng::Object& piece(const std::string& name, float x) {
        eng::Object& o = engine.createObject(name);
        o.transform().setPosition({x, 0, 0});
        o.addComponent<eng::BoxCollider2D>().setSize({1, 1});
        return o;
    }
    void tap(float x) {
        // Pixel 640, 360 stands for the world origin, and one world unit is 72 pixels: x = 2 gives
        // 784 and x = -2 gives 496. Press and release are both queued before the step, so one
        // frame completes the tap.
        const eng::Vec2 at{640 + x * 72, 360};
        pump.inject(eng::InputEvent::pointerDown(at));
        pump.inject(eng::InputEvent::pointerUp(at));
        engine.step(0.05f);
    }
    // Both references are bound while the fixture is constructed, before SetUp runs; this works
    // because the engine belongs to the base class.
    eng::Input& input = eng::Input::of(engine);
    eng::EventPump& pump = *engine.system<eng::EventPump>();
};

TEST_F(KitTest, TapsOnPiecesReachTheHandlerByIndexUnlessTheInputIsPaused) {
    // The null in the middle is skipped but keeps its place, so a tap on C reports 2 and not 1.
    std::vector<eng::Ref<eng::Object>> pieces{&piece("A", -2), nullptr, &piece("C", 2)};
    KitGame& g = engine.createObject("Game").addComponent<KitGame>();
    std::vector<int> tapped;
    g.onTap(pieces, [&](int i) { tapped.push_back(i); });
    engine.step(0.05f);
    tap(2);
    tap(-2);
    tap(0);  // nothing there
    EXPECT_THAT(tapped, ::testing::ElementsAre(2, 0));

    // Two pauses are matched by one resume below. If each pause added a block of its own, the
    // input would still be blocked afterwards.
    g.pauseInput();
    g.pauseInput();
    EXPECT_TRUE(g.inputPaused());
    tap(2);
    EXPECT_EQ(tapped.size(), 2u) << "paused";
    g.resumeInput();
    EXPECT_FALSE(input.blocked()) << "pausing twice is pausing once";
    tap(2);
    EXPECT_THAT(tapped, ::testing::ElementsAre(2, 0, 2));

    // The block sits on the engine's input, which outlives the game. Left behind, it would keep
    // later taps from arriving.
    g.pauseInput();
    eng::destroy(g.object());
    engine.step(0.05f);
    EXPECT_FALSE(input.blocked()) << "a pause goes with its game";
}

TEST_F(KitTest, TheLastHeartLosesTheGame) {
    eng::Object& hud = engine.createObject("Hearts");
    for (int i = 0; i < 2; ++i)
        engine.createObject("Heart" + std::to_string(i), &hud).addComponent<eng::SpriteRenderer>();
    auto& hearts = hud.addComponent<TavroUtils::GameUtil::LifeHUD>();
    for (auto* s : hud.getComponentsInChildren<eng::SpriteRenderer>())
        hearts.hearts.emplace_back(s);
    // Set by hand to match the two hearts, so the second loseLife is the one that ends the game.
    hearts._currentLifes = 2;
    ActionList::chapters[1]->currentIndex = 2;
    KitGame& g = engine.createObject("Game").addComponent<KitGame>();
    EXPECT_FALSE(g.loseLife(&hearts));
    EXPECT_FALSE(g.endState());
    EXPECT_TRUE(g.loseLife(&hearts));
    EXPECT_EQ(g.endState(), 0);
    EXPECT_EQ(MovieConfig::lastInstance->targetMovie, "c2o5b.mp4");

    ASSERT_TRUE(engine.loadSceneNow("cap2game5"));
    KitGame& heartless = engine.createObject("Game").addComponent<KitGame>();
    EXPECT_TRUE(heartless.loseLife(nullptr)) << "a game without hearts is lost at the first miss";
}

// Effects come with nearly every tap: an effect that has ended is played again on its own
// source, so a game's taps add no sources.
TEST_F(KitTest, AnEffectThatHasEndedIsReplayedOnItsSource) {
    // 24000 mono samples at 48000 per second last 0.5 s, so the two plays in a row overlap and the
    // twelve frames later on outlast them.
    const auto beep =
        eng::AudioClip::fromSamples("beep", 48000, 1, std::vector<float>(24000, 0.5f));
    const KitGame::Sfx sound = KitGame::addSfx(beep.get());
    eng::Object* player = TavroUtils::Sound::SoundManager::getInstance()->DefaultObject();
    // Adds up the starts over all sources, which tells a real replay from a source that merely
    // still exists.
    auto starts = [&] {
        unsigned n = 0;
        for (const auto* source : player->getComponents<eng::AudioSource>()) n += source->starts();
        return n;
    };
    KitGame::play(sound);
    KitGame::play(sound);  // while the first still sounds
    ASSERT_EQ(player->getComponents<eng::AudioSource>().size(), 2u);
    steps(12);
    KitGame::play(sound);
    KitGame::play(sound);
    EXPECT_EQ(player->getComponents<eng::AudioSource>().size(), 2u)
        << "both ended sources were played again";
    // Two sources, each started twice.
    EXPECT_EQ(starts(), 4u);
}

TEST_F(KitTest, NumbersShowOnDigitDisplaysMostSignificantFirst) {
    // The ten children are made and listed in the order 0 to 9, so the current child index is the
    // digit shown.
    auto display = [&](const std::string& name) {
        eng::Object& o = engine.createObject(name);
        for (int d = 0; d < 10; ++d) engine.createObject(std::to_string(d), &o);
        auto& seq = o.addComponent<TavroUtils::Visual::ObjectSequence>();
        for (eng::Object* child : o.children()) seq.children.emplace_back(child);
        return eng::Ref<TavroUtils::Visual::ObjectSequence>(&seq);
    };
    const std::vector<KitGame::DigitDisplay> digits{display("H"), display("T"), display("U")};
    struct Case {
        int value;
        std::uint32_t hundreds, tens, units;
    } cases[] = {{407, 4, 0, 7}, {42, 0, 4, 2}, {5, 0, 0, 5}, {1234, 2, 3, 4}};
    // Shorter numbers are padded with zeros (42 shows 0, 4, 2), and digits beyond the displays are
    // dropped from the front (1234 shows 2, 3, 4).
    for (const Case& c : cases) {
        KitGame::showNumber(digits, c.value);
        EXPECT_EQ(digits[0]->CurrentChildIndex(), c.hundreds) << c.value;
        EXPECT_EQ(digits[1]->CurrentChildIndex(), c.tens) << c.value;
        EXPECT_EQ(digits[2]->CurrentChildIndex(), c.units) << c.value;
    }
    // A missing display still uses up its place: of 36 the 3 falls on the null entry and the 6 on
    // the units.
    const std::vector<KitGame::DigitDisplay> someMissing{nullptr, digits[2]};
    KitGame::showNumber(someMissing, 36);
    EXPECT_EQ(digits[2]->CurrentChildIndex(), 6u);
}

TEST_F(KitTest, FadingAnObjectFadesEverySpriteUnderItAndADrawStartsOverWhenUsedUp) {
    eng::Object& group = engine.createObject("Group");
    auto& own = group.addComponent<eng::SpriteRenderer>();
    eng::Object& child = engine.createObject("Child", &group);
    auto& inner = engine.createObject("Inner", &child).addComponent<eng::SpriteRenderer>();
    child.setActive(false);  // hidden pieces fade too, so they come back faded
    std::vector<eng::Tween> tweens;
    KitGame::fadeAll(group, 0, 1, &tweens);
    EXPECT_EQ(tweens.size(), 2u);
    // Ten frames are 0.5 s, half of the one-second fade to 0, so alpha should have come down from
    // 1 to 0.5. Child has no sprite of its own, hence two tweens.
    for (int i = 0; i < 10; ++i) engine.step(0.05f);
    EXPECT_NEAR(own.color().a, 0.5f, 0.01f);
    EXPECT_NEAR(inner.color().a, 0.5f, 0.01f);

    TavroUtils::GameUtil::Randomizer three{1, 3, false};
    std::vector<int> drawn;
    // Six draws from a range of three go through it twice. Each half must hold 1, 2 and 3 in some
    // order, so the fourth draw has to start a new round instead of failing.
    for (int i = 0; i < 6; ++i) drawn.push_back(KitGame::draw(three));
    EXPECT_THAT(std::vector<int>(drawn.begin(), drawn.begin() + 3),
                ::testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_THAT(std::vector<int>(drawn.begin() + 3, drawn.end()),
                ::testing::UnorderedElementsAre(1, 2, 3));
}

}  // namespace
