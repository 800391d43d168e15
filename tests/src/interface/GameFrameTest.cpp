// The game frame shows the game's title and says it: when the game starts, on the "VOICE"
// layer of the sound manager the game made, and again when the title is tapped; a game
// without its clip warns once and stays silent.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/script_driver.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/paths.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/GameFrame.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"
#include "tests/engine/audio/sound_files.h"

namespace {

using TavroUtils::Interface::GameFrame;
using TavroUtils::Sound::SoundManager;

// Starts with a fresh sound manager, as games do.
class ResettingGame : public eng::Component {
public:
    // Empty because the component has no fields for a scene to set.
    static void describe(eng::Describe<ResettingGame>&) {}

protected:
    // Runs in the first frame, the same one in which the title is first spoken. A title played
    // before this reset would belong to the earlier manager, and voices() would not find it.
    void start() override { SoundManager::reset(); }
};

}  // namespace

// Stands outside the unnamed namespace, which is closed above and reopened below for it. The name
// has to match the "type" string in gameScene().
ENG_COMPONENT(ResettingGame);

namespace {

const std::filesystem::path BOOK = std::filesystem::path(TAVRO_SOURCE_DIR) / "content";

// A game scene on the book's own frame; `overrides` are the frame's.
std::string gameScene(const std::string& overrides) {
    // The overrides go into the JSON as they are, so the argument must itself be a JSON object;
    // "{}" changes nothing in the template.
    return R"({ "objects": [
        { "name": "CONFIG_DEBUG", "components": [ { "type": "ProductConfig" } ] },
        { "name": "GameFrame", "template": "templates/GameFrame.json", "overrides": )" +
           overrides + R"( },
        { "name": "Game", "components": [ { "type": "ResettingGame" } ] } ] })";
}

// Builds a temporary content folder for the engine: templates and sprites are links to the book's
// own, while the scenes and the one voice clip are written here. The frame under test is therefore
// the one the book uses, and each scene differs only in its overrides.
class GameFrameTest : public ::testing::Test {
protected:
    GameFrameTest() {
        for (const char* shared : {"templates", "sprites"})
            std::filesystem::create_directory_symlink(BOOK / shared, content.path(shared));
        content.writeText("scenes/cap7game1.json",
                          gameScene(R"({ "title": "Numără stelele!", "titleColor": "#01579b",
                                        "background": "sprites/games/coming_soon/background.svg" })"));
        // Only cap7game1 gets a clip. Its length matters to the tapping test: it must still be
        // playing after half a second and be over 1.5 s after a restart.
        eng::testing::writeSound(content.path(GameFrame::voicePath("cap7game1")),
                                 SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1,
                                 eng::testing::tone(48000, 1, 1.0));
        content.writeText("scenes/cap7game2.json", gameScene(R"({ "title": "Fără glas" })"));
        content.writeText("scenes/cap7game3.json", gameScene("{}"));
        eng::platform::setPersistentDataPath(content.path("data"));
    }

    // One frame of 1/32 s: start() and the end of the frame come in the first.
    void frame() { engine.step(1.0f / 32); }
    // A step of 1/32 s is exact in binary, so the sum does not drift: run(0.5f) is 16 frames and
    // run(1.5f) is 48.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 32) frame();
    }
    // Pressed and released in one frame, through the pointer processor.
    void tap(const std::string& path) {
        const eng::Vec2 at = eng::ScriptDriver::screenPointOf(path);
        pump.inject(eng::InputEvent::pointerDown(at));
        pump.inject(eng::InputEvent::pointerUp(at));
        frame();
    }
    // Asks for the manager at each call and does not keep it, because ResettingGame resets it
    // during the first frame.
    std::vector<std::shared_ptr<TavroUtils::Sound::AudibleSound>> voices() const {
        return SoundManager::getInstance()->getAudibleSoundsByLayer(SoundManager::VOICE);
    }
    // Dereferences the result unchecked, so call it only once a scene with a GameFrame is loaded.
    GameFrame& frameOfScene() { return *engine.findObjectOfType<GameFrame>(); }

    // Must stay declared before the engine, which is built from this folder's root. Members are
    // destroyed in reverse order, so the folder also outlives the engine.
    eng::testing::TempContent content{"game-frame"};
    eng::Engine engine{eng::testing::contentAt(content.root())};
    eng::Input& input = eng::Input::of(engine);
    eng::EventPump& pump = *engine.system<eng::EventPump>();
    eng::LogCapture log;
};

TEST_F(GameFrameTest, ShowsTheTitleAndSaysItOnTheVoiceLayerOfTheGamesSoundManager) {
    ASSERT_TRUE(engine.loadSceneNow("cap7game1"));
    auto& store = TavroUtils::Interface::Data::SaveDataManager::getInstance();
    // The settings are bound and the volume stored before the first frame, so that 0.4 is already
    // there when the game's new manager gets its voice layer.
    TavroUtils::Data::SettingsFactory::setSettingsReference(store);
    store.setVoiceVolume(0.4f);
    GameFrame& gameFrame = frameOfScene();
    ASSERT_TRUE(gameFrame.titleText);
    EXPECT_EQ(gameFrame.titleText->text(), "Numără stelele!");
    // The colour bytes become fractions of 255; green, for example, is 0x57 = 87, and 87 / 255 is
    // about 0.341.
    const eng::Color navy = gameFrame.titleText->color();  // #01579b
    EXPECT_NEAR(navy.r, 0x01 / 255.0f, 1e-3f);
    EXPECT_NEAR(navy.g, 0x57 / 255.0f, 1e-3f);
    EXPECT_NEAR(navy.b, 0x9b / 255.0f, 1e-3f);
    ASSERT_TRUE(gameFrame.backdrop);
    EXPECT_EQ(gameFrame.backdrop->sprite(), gameFrame.background.get());
    EXPECT_TRUE(voices().empty()) << "nothing before the game has started";

    frame();
    const auto said = voices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0]->Name(), "cap7game1");
    EXPECT_TRUE(said[0]->isPlaying());
    EXPECT_FLOAT_EQ(SoundManager::getInstance()->getLayerByName(SoundManager::VOICE)->Volume(),
                    0.4f)
        << "the stored voice volume";
    EXPECT_TRUE(SoundManager::getInstance()->getAudibleSoundsByLayer(SoundManager::SFX).empty());
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
}

TEST_F(GameFrameTest, TappingTheTitleSaysItAgainFromItsStart) {
    ASSERT_TRUE(engine.loadSceneNow("cap7game1"));
    frame();
    // Far enough into the clip for a restart to show in the position.
    run(0.5f);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_GT(voices()[0]->Position(), 0.4f);

    // While it speaks: from the start again, not a second voice over the first.
    tap("GameFrame/Title");
    ASSERT_EQ(voices().size(), 1u);
    // The tap itself takes one frame of 1/32 s, about 0.03 s, so a restarted voice is still below
    // 0.1 while one that carried on would be past 0.4.
    EXPECT_LT(voices()[0]->Position(), 0.1f);
    EXPECT_TRUE(voices()[0]->isPlaying());

    run(1.5f);
    EXPECT_TRUE(voices().empty()) << "said to its end";
    tap("GameFrame/Hearts");
    EXPECT_TRUE(voices().empty()) << "a tap beside the title says nothing";
    const eng::Vec2 title = eng::ScriptDriver::screenPointOf("GameFrame/Title");
    const eng::Vec2 beside = eng::ScriptDriver::screenPointOf("GameFrame/Hearts");
    // Press and release are spread over two frames so that the press is handled on the title
    // before the pointer moves away.
    pump.inject(eng::InputEvent::pointerDown(title));
    frame();
    pump.inject(eng::InputEvent::pointerMove(beside));
    pump.inject(eng::InputEvent::pointerUp(beside));
    frame();
    EXPECT_TRUE(voices().empty()) << "a press that slides off the title is no tap";
    tap("GameFrame/Title");
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_EQ(voices()[0]->Name(), "cap7game1");
}

TEST_F(GameFrameTest, AGameWithoutItsClipOrTitleWarnsOnceAndStaysSilent) {
    // Each list is compared whole and in order, so an additional warning fails the case as surely
    // as a lacking one. The third scene lacks both title and clip and gives two.
    struct Case {
        const char* scene;
        std::vector<std::string> warnings;
    } const cases[] = {
        {"cap7game2",
         {"No spoken title for cap7game2: there is no sounds/titles/cap7game2.wav "
          "(tools/make-sounds makes it)"}},
        {"cap7game3",
         {"The game frame of cap7game3 has no title",
          "No spoken title for cap7game3: there is no sounds/titles/cap7game3.wav "
          "(tools/make-sounds makes it)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Drops the previous scene's warnings, which would otherwise count against this one.
        log.clear();
        ASSERT_TRUE(engine.loadSceneNow(c.scene));
        frame();
        // Two taps after the first frame give three occasions to speak; a warning on each would
        // make the list too long.
        tap("GameFrame/Title");
        tap("GameFrame/Title");
        EXPECT_TRUE(voices().empty());
        EXPECT_EQ(log.texts(eng::LogLevel::Warning), c.warnings);
    }
}

}  // namespace
