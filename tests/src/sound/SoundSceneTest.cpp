/*
 * Starts a sound from inside a running scene and checks that its playback position keeps step with
 * game time and that it leaves its layer when the clip has run out. The sound file and the scene
 * are written to a temporary content folder first, since the engine reads both from there. The
 * scene's component keeps the handle of the sound it plays, and the test reads the position
 * through that handle while it steps the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "src/sound/SoundManager.h"
#include "tests/engine/audio/sound_files.h"
#include "tests/src/sound/SoundTestSupport.h"

namespace TavroUtils::Sound {
namespace {

// Plays its clip on "SFX" when the scene starts, as a game does.
class SfxOnStart : public eng::Component {
public:
    eng::Ref<eng::AudioClip> clip;
    std::shared_ptr<AudibleSound> sound;

    static void describe(eng::Describe<SfxOnStart>& d) { d.field("clip", &SfxOnStart::clip); }

protected:
    void start() override {
        // The test fetches its manager only after the step that runs this, so that it sees the
        // instance holding this sound.
        SoundManager::reset();
        sound = SoundManager::getInstance()->addSound(clip, SoundManager::SFX)->Play();
    }
};
ENG_COMPONENT(SfxOnStart);

TEST(SoundScene, ASceneSoundOnSfxAdvancesWithGameTime) {
    eng::testing::TempContent content("sound-scene");
    eng::testing::writeSound(content.path("sounds/click.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                             48000, 1, eng::testing::tone(48000, 1, 1.0));
    content.writeText("scenes/Game.json", R"({ "objects": [
        { "name": "Game", "components": [ { "type": "SfxOnStart", "clip": "sounds/click.wav" } ] }
    ] })");
    eng::Engine engine(eng::testing::contentAt(content.root()));
    ASSERT_TRUE(engine.loadSceneNow("Game"));
    engine.step(testing::STEP);  // starts the game, which plays the clip
    auto* game = engine.findObject("Game")->getComponent<SfxOnStart>();
    ASSERT_TRUE(game->sound);
    auto manager = SoundManager::getInstance();
    ASSERT_EQ(manager->getAudibleSoundsByLayer(SoundManager::SFX).size(), 1u);

    std::vector<float> positions;
    for (int frame = 0; frame < 4; ++frame) {
        positions.push_back(game->sound->Position());
        // Eight steps of 1/32 s make 0.25 s. Each position is read before its steps, so the loop
        // records up to 0.75 s but leaves the clock at 1 s, the clip's length; the eight steps
        // after the check then carry it past the end.
        for (int i = 0; i < 8; ++i) engine.step(testing::STEP);
    }
    EXPECT_EQ(positions, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    for (int i = 0; i < 8; ++i) engine.step(testing::STEP);
    EXPECT_FALSE(game->sound->isPlaying());
    EXPECT_TRUE(manager->getAudibleSoundsByLayer(SoundManager::SFX).empty());
}

}  // namespace
}  // namespace TavroUtils::Sound
