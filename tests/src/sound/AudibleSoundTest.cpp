/*
 * Checks the life of a single sound: starting, seeking, looping, pausing, stopping, loudness and
 * clean-up. The fixture puts one two-second clip on the SFX layer, and its play() helper records
 * the game time of each completion, so most tests start a sound, advance time with run() and
 * compare the recorded times. Two views of a sound are checked side by side: what the sound says
 * of itself through isPlaying(), and whether the manager still lists it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "src/sound/SoundManagerEventProccessor.h"
#include "tests/src/sound/SoundTestSupport.h"

namespace TavroUtils::Sound {
namespace {

using ::testing::ElementsAre;
using testing::STEP;

// A two-second sound on "SFX", with the game times at which it completed.
class AudibleSoundTest : public testing::SoundTest {
protected:
    // Made afresh for each test, after the base fixture that supplies tone and manager().
    std::shared_ptr<SoundClip> clip = manager()->addSound(tone.get(), SoundManager::SFX);
    std::vector<double> completions;

    // The listener is added after the sound has started. That loses nothing, since completion
    // comes only as game time advances.
    std::shared_ptr<AudibleSound> play() {
        auto sound = manager()->Play(clip);
        sound->SoundComplete.add(
            [this](AudibleSound&) { completions.push_back(engine.time().time); });
        return sound;
    }
    // Asks the manager's list, not the sound. The two answers can differ: after CleanUp() a sound
    // reports that it is not playing while the list still holds it.
    bool playing(const std::shared_ptr<AudibleSound>& s) const {
        const auto list = manager()->getAudibleSounds();
        return std::find(list.begin(), list.end(), s) != list.end();
    }
};

// Time stops one step short of the two seconds and then takes that last step, which pins the
// completion to exactly 2.0. The further three seconds would expose a second completion.
TEST_F(AudibleSoundTest, CompletesOnceAtTheEndAndStaysPooled) {
    auto sound = play();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->Length(), 2.0f);
    EXPECT_EQ(sound->Name(), "tone");
    run(2.0f - STEP);
    EXPECT_TRUE(completions.empty());
    run(STEP);
    EXPECT_THAT(completions, ElementsAre(2.0));
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(playing(sound));
    run(3);
    EXPECT_EQ(completions.size(), 1u);
    // Still pooled: replaying it picks this very sound.
    EXPECT_EQ(manager()->Play(clip, manager()->DefaultObject(), true), sound);
}

// After 0.5 s the position jumps to 1.5 s, which leaves 0.5 s of the clip, so completion comes at
// game time 1.0 instead of 2.0. The original end at 2.0 then passes without another completion.
TEST_F(AudibleSoundTest, SeekingRetimesTheCompletion) {
    auto sound = play();
    run(0.5f);
    sound->setPosition(1.5f);
    EXPECT_EQ(sound->Position(), 1.5f);
    run(0.5f);
    EXPECT_THAT(completions, ElementsAre(1.0));
    run(2);
    EXPECT_EQ(completions.size(), 1u);

    // Past the end the position stops at the length.
    sound->setPosition(5.0f);
    EXPECT_EQ(sound->Position(), 2.0f);
}

// Play() on a sound that is already playing must neither restart it nor add a second completion.
// Seeking at 0.25 s to 1.5 s leaves 0.5 s, hence one completion at 0.75.
TEST_F(AudibleSoundTest, SeekingAndThenPlayingCompletesOnce) {
    auto sound = play();
    run(0.25f);
    sound->setPosition(1.5f);
    sound->Play();
    EXPECT_TRUE(sound->isPlaying());
    run(3);
    EXPECT_THAT(completions, ElementsAre(0.75));
}

// Seven seconds of a two-second clip are three full rounds and one second of the fourth, so the
// position wraps to 1.0.
TEST_F(AudibleSoundTest, ALoopingSoundNeverCompletes) {
    auto sound = play();
    sound->setLoop(true);
    EXPECT_TRUE(sound->loop());
    run(7);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(playing(sound));
    EXPECT_NEAR(sound->Position(), 1.0f, 1e-6f);
}

// The argument of Pause() decides whether the sound leaves the manager's list: false keeps it
// there, true takes it out. Neither form completes the sound, and Play() puts a removed one back.
TEST_F(AudibleSoundTest, PausingHoldsTheCompletionUntilPlayedAgain) {
    auto kept = play();
    auto removed = manager()->Play(clip);
    // The value -1 marks a completion of the removed sound, which could not be mistaken for a game
    // time.
    removed->SoundComplete.add([this](AudibleSound&) { completions.push_back(-1); });
    run(0.5f);
    kept->Pause(false);
    removed->Pause(true);
    EXPECT_TRUE(playing(kept));
    EXPECT_FALSE(playing(removed));
    EXPECT_FALSE(kept->isPlaying());
    run(3);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(kept->Position(), 0.5f);

    kept->Play();  // at 3.5 s, 1.5 s left
    run(1.5f);
    EXPECT_THAT(completions, ElementsAre(5.0));
    removed->Play();
    EXPECT_TRUE(playing(removed));
}

// Unlike Pause(), stopping rewinds to 0 and always takes the sound off the list.
TEST_F(AudibleSoundTest, StopEndsWithoutCompletion) {
    auto sound = play();
    run(0.5f);
    sound->Stop();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(playing(sound));
    EXPECT_EQ(sound->Position(), 0.0f);
    run(3);
    EXPECT_TRUE(completions.empty());
    sound->Stop();  // stopping again changes nothing
    EXPECT_FALSE(playing(sound));
}

// The sound's volume is the clip's relative volume times the layer's, here 0.8 * 0.5 = 0.4. The
// mixed output is checked too, because the stored number alone would not show that the source
// received it.
TEST_F(AudibleSoundTest, LoudnessIsRelativeVolumeTimesLayerVolume) {
    eng::AudioSystem& audio = eng::AudioSystem::of(engine);
    float heard = -1;
    // Keeps the last sample of each mixed block. The expected values take 0.5 as the sample at
    // full volume, so a volume of 0.4 is heard as 0.2.
    audio.mixed.add([&](std::span<const float> block) { heard = block.back(); });
    auto sfx = manager()->getLayerByName("SFX");
    clip->setRelativeVolume(0.8f);
    sfx->setVolume(0.5f);
    auto sound = play();
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.4f);
    run(STEP);
    EXPECT_FLOAT_EQ(heard, 0.5f * 0.4f);

    sfx->setVolume(0.25f);
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.2f);
    run(STEP);
    EXPECT_FLOAT_EQ(heard, 0.5f * 0.2f);

    // A volume set on the sound holds until the layer changes again.
    sound->setActualVolume(1.0f);
    run(STEP);
    EXPECT_FLOAT_EQ(heard, 0.5f);
    // The layer change recomputes 0.8 * 1.0 and overwrites the 1.0 set by hand.
    sfx->setVolume(1.0f);
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.8f);

    // Not following the layer: its changes pass the sound by.
    sound->setUpdateVolumeFromLayer(false);
    sfx->setVolume(0.1f);
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.8f);
    sound->setUpdateVolumeFromLayer(true);
    // Following again, the sound takes 0.8 * 0.5 = 0.4 at this change; the 0.1 it ignored leaves
    // no trace.
    sfx->setVolume(0.5f);
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.4f);
}

TEST_F(AudibleSoundTest, RelativeVolumeIsClamped) {
    const std::pair<float, float> cases[] = {{3.0f, 1.0f}, {-1.0f, 0.0f}, {0.3f, 0.3f}};
    for (auto [written, stored] : cases) {
        clip->setRelativeVolume(written);
        EXPECT_EQ(clip->RelativeVolume(), stored) << written;
    }
}

// CleanUp() ends playback at once, but the sound stays on the list and subscribed to its layer
// until the next volume change, which removes both.
TEST_F(AudibleSoundTest, ACleanedSoundLeavesItsLayerAtTheNextVolumeChange) {
    auto sound = play();
    auto sfx = manager()->getLayerByName("SFX");
    // Counted while the sound is subscribed, so one fewer is expected later.
    const int listeners = sfx->VolumeChangedEvent.listenerCount();
    sound->CleanUp();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(playing(sound));
    sfx->setVolume(0.5f);
    EXPECT_FALSE(playing(sound));
    EXPECT_EQ(sfx->VolumeChangedEvent.listenerCount(), listeners - 1);
    // The source is counted only after a step of the engine.
    engine.step(STEP);
    EXPECT_EQ(sourcesOn(manager()->DefaultObject()), 0u);

    eng::LogCapture log;
    sound->setLoop(true);
    EXPECT_FALSE(sound->loop());
    EXPECT_THAT(log.texts(eng::LogLevel::Error),
                ElementsAre("Cannot set loop, source does not yet exist. (Call play first)"));
}

// A clip on no layer declines to play silently, while a sound built directly on it warns once when
// created and again when played. The failed sound also leaves no event component on the default
// object.
TEST_F(AudibleSoundTest, ASoundThatCannotBeSetUpNeverPlays) {
    eng::LogCapture log;
    auto loose = std::make_shared<SoundClip>(tone.get());
    EXPECT_EQ(loose->Play(), nullptr);
    EXPECT_TRUE(log.entries().empty());

    auto broken = AudibleSound::create(loose, manager()->DefaultObject());
    broken->Play();
    EXPECT_FALSE(broken->isPlaying());
    EXPECT_THAT(
        log.texts(eng::LogLevel::Warning),
        ElementsAre("Sound contruction failed!", "Dew to construcor failure sound cannot play!"));
    EXPECT_EQ(manager()->DefaultObject()->getComponent<SoundManagerEventProccessor>(), nullptr);
}

// Each sound has its own source, but the event component is added to an object only once.
TEST_F(AudibleSoundTest, SoundsOnAnObjectShareOneHost) {
    eng::Object& stage = engine.createObject("Stage");
    manager()->Play(clip, &stage, false);
    manager()->Play(clip, &stage, false);
    EXPECT_EQ(stage.getComponents<SoundManagerEventProccessor>().size(), 1u);
    EXPECT_EQ(sourcesOn(&stage), 2u);
}

// The weak pointer shows that once the local handle and the playing list let go, nothing else owns
// the sound. Its two seconds then run out without calling the listener.
TEST_F(AudibleSoundTest, ASoundLetGoDuringItsWaitEndsItSilently) {
    auto sound = AudibleSound::create(clip, manager()->DefaultObject());  // not pooled
    sound->SoundComplete.add([this](AudibleSound&) { completions.push_back(0); });
    sound->CleanUp();
    std::weak_ptr<AudibleSound> watch = sound;
    sound.reset();
    manager()->getLayerByName("SFX")->setVolume(0.5f);  // drops it from the playing list
    EXPECT_TRUE(watch.expired());
    run(3);
    EXPECT_TRUE(completions.empty());
}

}  // namespace
}  // namespace TavroUtils::Sound
