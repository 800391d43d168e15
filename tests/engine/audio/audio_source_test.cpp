/*
 * Plays constant-valued clips through audio sources and checks both the reported position and the
 * samples that were mixed. The audio system hands its mixed blocks to a listener, which the
 * fixture collects in one growing stereo buffer. As a clip holds a single value throughout, one
 * output sample tells which clip sounded and at what volume. Sound advances with engine steps, not
 * with real time, so positions and sample counts can be predicted. The last two tests set up their
 * own engine, one for scene files and copies, one for a missing sound device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/engine/audio/sound_files.h"

namespace {

// Seconds of game time in a step. At 48000 frames a second that is 960 stereo frames, or 1920
// floats of output.
constexpr float STEP = 0.02f;

// A mono clip with the same value in every frame. Rounding keeps a duration that a float holds
// inexactly from losing a frame; 2 s gives 96000.
std::unique_ptr<eng::AudioClip> constant(const char* name, float seconds, float value = 0.5f) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 48000));
    return eng::AudioClip::fromSamples(name, 48000, 1, std::vector<float>(frames, value));
}

class AudioSourceTest : public ::testing::Test {
protected:
    eng::Engine engine;
    // Owned by the fixture and passed to the source as a plain pointer, which lets a test free the
    // clip while the source still refers to it.
    std::unique_ptr<eng::AudioClip> twoSeconds = constant("tone", 2.0f);
    eng::Object& speaker = engine.createObject("Speaker");
    eng::AudioSource& source = speaker.addComponent<eng::AudioSource>();
    eng::AudioSystem& audio = eng::AudioSystem::of(engine);
    std::vector<float> output;  // every mixed sample, left and right

    void SetUp() override {
        // The span is copied into output within the call, so nothing depends on the block's memory
        // afterwards.
        audio.mixed.add([this](std::span<const float> block) {
            output.insert(output.end(), block.begin(), block.end());
        });
        source.setClip(twoSeconds.get());
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(STEP);
    }
    // The samples are interleaved, so the last left one is second from the end. With nothing mixed
    // yet it gives -1, which no test expects.
    float lastLeft() const { return output.empty() ? -1 : output[output.size() - 2]; }
};

TEST_F(AudioSourceTest, PositionFollowsGameTimeUntilTheClipEnds) {
    source.play();
    EXPECT_TRUE(source.isPlaying());
    steps(25);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    steps(50);
    EXPECT_FLOAT_EQ(source.time(), 1.5f);
    EXPECT_TRUE(source.isPlaying());
    // The hundredth step brings the total to 2 s, the clip's full length, so the source stops and
    // its position goes back to 0.
    steps(25);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(output.size(), 2u * 96000);
    EXPECT_FLOAT_EQ(lastLeft(), 0.5f);  // the clip's last frame sounded in the last block
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndStopRewinds) {
    source.play();
    steps(10);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.2f);
    steps(10);
    EXPECT_FLOAT_EQ(source.time(), 0.2f);
    // Blocks keep coming while the source is paused, filled with silence.
    EXPECT_FLOAT_EQ(lastLeft(), 0.0f);

    source.play();
    source.play();  // playing already: carries on
    steps(10);
    EXPECT_FLOAT_EQ(source.time(), 0.4f);

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    source.play();
    steps(5);
    EXPECT_FLOAT_EQ(source.time(), 0.1f);
    // The four calls to play count three starts: the first, the resume after the pause, and the
    // one after stop.
    EXPECT_EQ(source.starts(), 3u) << "a play while playing is no start";
}

TEST_F(AudioSourceTest, SeeksAreClampedAndReadBackAtOnce) {
    // Seeking works on a source that is not playing, and the new position can be read without a
    // step. 5 s is cut to the clip's 2 s, while a negative time and NaN both give 0.
    source.setTime(5.0f);
    EXPECT_FLOAT_EQ(source.time(), 2.0f);
    source.setTime(-1.0f);
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    source.setTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);

    source.play();
    steps(5);
    source.setTime(1.5f);
    EXPECT_FLOAT_EQ(source.time(), 1.5f);
    EXPECT_TRUE(source.isPlaying());
    // From 1.5 s there is 0.5 s left, which is 25 steps: after 24 it must still play, and one more
    // ends it.
    steps(24);
    EXPECT_TRUE(source.isPlaying());
    steps(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingSourceNeverEnds) {
    source.setLoop(true);
    source.play();
    steps(150);
    EXPECT_TRUE(source.isPlaying());
    // 150 steps are 3 s, one full pass and 1 s of the second; one frame of error is allowed.
    EXPECT_NEAR(source.time(), 1.0f, 1.0f / 48000);
    // Turning the loop off takes effect in the current pass, so the remaining 1 s, or 50 steps,
    // plays out and the source stops.
    source.setLoop(false);
    steps(50);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SoundStartsInTheFrameItWasPlayedAndEndsWithTheSource) {
    steps(5);
    source.play();
    steps(5);
    ASSERT_EQ(output.size(), 2u * 9600);
    // The five steps before play fill frames 0 to 4799 with silence. Frame 4800 must be the first
    // with sound, and the index with + 1 reads the right channel of the last frame.
    EXPECT_FLOAT_EQ(output[2 * 4799], 0.0f);
    EXPECT_FLOAT_EQ(output[2 * 4800], 0.5f);
    EXPECT_FLOAT_EQ(output[2 * 9599 + 1], 0.5f);

    eng::destroy(source);
    steps(1);  // destroyed at the end of this frame
    // The source may still be heard in the block mixed during the frame that destroys it, so
    // silence is checked one step later.
    steps(1);
    EXPECT_FLOAT_EQ(lastLeft(), 0.0f);
}

TEST_F(AudioSourceTest, VolumeTimesGroupVolumeIsWhatSounds) {
    eng::AudioMixerGroup& sfx = audio.createGroup("SFX");
    EXPECT_EQ(audio.findGroup("SFX"), &sfx);
    // Group names are unique; a second SFX is refused.
    EXPECT_THROW(audio.createGroup("SFX"), std::invalid_argument);
    source.setOutputGroup(&sfx);
    source.setVolume(0.5f);
    sfx.setVolume(0.4f);
    source.play();
    steps(1);
    // The clip's value, the source's volume and the group's volume multiply: 0.5 * 0.5 * 0.4 =
    // 0.1.
    EXPECT_FLOAT_EQ(lastLeft(), 0.5f * 0.5f * 0.4f);

    struct Case {
        float set, stored;
    };
    // Volumes are held between 0 and 1, and NaN becomes 0. The output is checked too, so that the
    // mixer and the getter agree on the stored value.
    for (Case c : {Case{3.0f, 1.0f}, Case{-0.2f, 0.0f},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}, Case{0.25f, 0.25f}}) {
        source.setVolume(c.set);
        EXPECT_FLOAT_EQ(source.volume(), c.stored) << c.set;
        steps(1);
        EXPECT_FLOAT_EQ(lastLeft(), 0.5f * c.stored * 0.4f) << c.set;
    }
    sfx.setVolume(2.0f);
    EXPECT_FLOAT_EQ(sfx.volume(), 1.0f);
    steps(1);
    // The group's 2.0 was cut to 1, and the source still has the last case's 0.25, giving 0.125.
    EXPECT_FLOAT_EQ(lastLeft(), 0.5f * 0.25f);
    source.setOutputGroup(nullptr);
    EXPECT_EQ(source.outputGroup(), nullptr);
}

TEST_F(AudioSourceTest, ReleasingTheClipSilencesItsSources) {
    source.play();
    steps(1);
    // The source does not keep the clip alive: once the owner frees it, the source reports no clip
    // and stops.
    twoSeconds.reset();
    EXPECT_FALSE(source.clip());
    EXPECT_FALSE(source.isPlaying());
    steps(2);
    EXPECT_FLOAT_EQ(lastLeft(), 0.0f);
    source.play();  // nothing to play
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ANewClipStopsAndStartsFromItsBeginning) {
    // The negative value tells this clip's sound apart from that of the fixture's clip.
    auto other = constant("other", 1.0f, -0.25f);
    source.play();
    steps(10);
    source.setClip(other.get());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    source.play();
    steps(1);
    EXPECT_FLOAT_EQ(lastLeft(), -0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.02f);
}

TEST_F(AudioSourceTest, CommandsBeyondTheQueueArriveCompleteAndInOrder) {
    source.play();
    // The last pass has i = 9999, which is odd, so 0.25 must win. A lost or reordered command
    // could leave 0.75 in force.
    for (int i = 0; i < 10000; ++i) source.setVolume(i % 2 == 0 ? 0.75f : 0.25f);
    steps(2);  // more than the queue holds: the rest follows within the frame or the next
    EXPECT_FLOAT_EQ(lastLeft(), 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.04f);
}

TEST_F(AudioSourceTest, SourcesBeyondTheVoiceLimitStaySilentAfterOneWarning) {
    eng::LogCapture log;
    std::vector<eng::AudioSource*> sources;
    // The bound is inclusive, so this makes MAX_VOICES + 2 sources: two are over the limit, yet
    // one warning is expected.
    for (std::uint32_t i = 0; i <= eng::AudioSystem::MAX_VOICES + 1; ++i) {
        auto& s = engine.createObject("Crowd").addComponent<eng::AudioSource>();
        s.setClip(twoSeconds.get());
        s.play();
        sources.push_back(&s);
    }
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u);
    steps(1);
    // The fixture's source has no voice yet either, so 1024 crowd sources sound.
    EXPECT_FLOAT_EQ(lastLeft(), 1.0f);
    EXPECT_FLOAT_EQ(sources.front()->time(), 0.02f);
}

TEST(AudioSourceScene, FieldsComeFromSceneFilesAndCopies) {
    eng::testing::TempContent content("source-scene");
    // 4800 frames at 48000 a second make a clip of 0.1 s.
    eng::testing::writeSound(content.path("sounds/beep.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT,
                             48000, 1, std::vector<float>(4800, 0.5f));
    content.writeText("scenes/Radio.json", R"({ "objects": [
        { "name": "Radio", "components": [
            { "type": "AudioSource", "clip": "sounds/beep.wav", "volume": 0.25, "loop": true } ] } ] })");
    eng::Engine engine(eng::testing::contentAt(content.root()));
    ASSERT_TRUE(engine.loadSceneNow("Radio"));
    eng::Object* radio = engine.findObject("Radio");
    ASSERT_TRUE(radio);
    auto* source = radio->getComponent<eng::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip()->name(), "beep");
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->loop());

    eng::Object& copy = engine.instantiate(*radio);
    auto* copied = copy.getComponent<eng::AudioSource>();
    ASSERT_TRUE(copied);
    // The copy refers to the same clip object, but it has its own playing state, as the checks
    // below show.
    EXPECT_EQ(copied->clip(), source->clip());
    copied->play();
    engine.step(STEP);
    EXPECT_TRUE(copied->isPlaying());
    EXPECT_FALSE(source->isPlaying());
    engine.step(0.1f);  // past the clip's end: it loops
    EXPECT_TRUE(copied->isPlaying());
    // 0.02 s and 0.1 s make 0.12 s, which wraps around the 0.1 s clip to 0.02 s.
    EXPECT_NEAR(copied->time(), 0.02f, 1e-6f);
}

TEST(AudioDevice, WithoutASoundCardTheBookRunsSilentAfterOneWarning) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::LogCapture log;
    eng::Engine engine;
    // The driver name must be in the environment when the device is opened here; it is removed
    // right after, so that later tests are not affected.
    eng::AudioSystem& audio = eng::AudioSystem::install(engine, eng::AudioSystem::Output::Device);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio.hasDevice());
    const auto warnings = log.texts(eng::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 can match nowhere but at the start, so this tests the prefix and
    // leaves the reason in the brackets open.
    EXPECT_EQ(warnings[0].rfind("No sound device (", 0), 0u) << warnings[0];

    auto clip = constant("tone", 1.0f);
    auto& source = engine.createObject("Speaker").addComponent<eng::AudioSource>();
    source.setClip(clip.get());
    source.play();
    for (int i = 0; i < 10; ++i) engine.step(STEP);
    // Positions still follow game time without a device: ten steps of 0.02 s.
    EXPECT_FLOAT_EQ(source.time(), 0.2f);
    // Looking up the engine's audio system finds the installed one instead of making another.
    EXPECT_EQ(&eng::AudioSystem::of(engine), &audio);
}

}  // namespace
