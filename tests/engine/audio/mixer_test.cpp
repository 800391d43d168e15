/*
 * Drives a Mixer with no audio device, by submitting voice commands and rendering blocks into a
 * plain buffer. A test builds clips with known samples, sends them with command(), calls render(),
 * then reads the sound through left() and right() and the voice's state through mixer.report().
 * Commands take effect in the next render, so a report shows them only after it. Positions carry
 * over from block to block, so the order of renders within a test matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/mixer.h"

namespace {

constexpr std::uint32_t RATE = 48000;

std::unique_ptr<eng::ClipSamples> makeClip(std::vector<float> samples, std::uint32_t channels = 1,
                                           std::uint32_t rate = RATE) {
    auto c = std::make_unique<eng::ClipSamples>();
    // Counted before samples is moved from below. 20 interleaved floats on 2 channels make 10
    // frames.
    c->frames = static_cast<std::uint32_t>(samples.size() / channels);
    c->channels = channels;
    c->sampleRate = rate;
    c->samples = std::move(samples);
    return c;
}

std::vector<float> ramp(std::size_t n, float step = 0.1f) {
    std::vector<float> v(n);
    // Frame i holds step * (i + 1), so a sample tells which frame was played, and frame 0 differs
    // from silence.
    for (std::size_t i = 0; i < n; ++i) v[i] = step * static_cast<float>(i + 1);
    return v;
}

class MixerTest : public ::testing::Test {
protected:
    eng::Mixer mixer{RATE, 8, 4};
    std::uint32_t seq = 0;
    std::vector<float> out;

    // The tests fill this with designated initializers, which must follow declaration order, so
    // reordering the fields can break them.
    struct Play {
        float gain = 1;
        bool loop = false;
        std::int64_t seek = eng::VoiceCommand::KEEP_POSITION;
        std::uint16_t group = 0;
        bool playing = true;
    };
    void command(std::uint32_t voice, const eng::ClipSamples* clip, Play p) {
        eng::VoiceCommand c;
        c.voice = voice;
        // The first command gets 1, so a reported 0 means that none has been applied yet.
        c.seq = ++seq;
        c.clip = clip;
        c.gain = p.gain;
        c.loop = p.loop;
        c.seekFrame = p.seek;
        c.group = p.group;
        c.playing = p.playing;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(mixer.submit(c));
    }
    const std::vector<float>& render(std::uint32_t frames) {
        out.assign(frames * 2, 99.0f);  // render must overwrite every sample
        mixer.render(out.data(), frames);
        return out;
    }
    float left(std::size_t frame) const { return out[2 * frame]; }
    float right(std::size_t frame) const { return out[2 * frame + 1]; }
};

TEST_F(MixerTest, SumsVoicesTimesTheirGainAndGroupVolume) {
    const auto mono = makeClip(std::vector<float>(10, 0.5f));
    std::vector<float> pairs;
    for (int f = 0; f < 10; ++f) pairs.insert(pairs.end(), {0.1f, -0.2f});
    const auto stereo = makeClip(pairs, 2);
    mixer.setGroupVolume(1, 0.4f);
    command(0, mono.get(), {.gain = 0.5f, .group = 1});
    command(1, stereo.get(), {});
    render(4);
    for (std::size_t f = 0; f < 4; ++f) {
        // Mono goes to both sides: 0.5 * 0.5 * 0.4 = 0.1, so left is 0.1 + 0.1 = 0.2 and right is
        // 0.1 - 0.2 = -0.1.
        EXPECT_FLOAT_EQ(left(f), 0.5f * 0.5f * 0.4f + 0.1f) << f;
        EXPECT_FLOAT_EQ(right(f), 0.5f * 0.5f * 0.4f - 0.2f) << f;
    }
    // Group 0 is the plain output; it cannot be turned down.
    mixer.setGroupVolume(0, 0.0f);
    mixer.setGroupVolume(1, 1.0f);
    render(1);
    EXPECT_FLOAT_EQ(left(0), 0.25f + 0.1f);
}

TEST_F(MixerTest, AClipStopsAfterItsLastFrameAndRewinds) {
    const auto clip = makeClip(ramp(10));
    command(0, clip.get(), {});
    render(6);
    EXPECT_FLOAT_EQ(left(5), 0.6f);
    EXPECT_TRUE(mixer.report(0).playing);
    EXPECT_EQ(mixer.report(0).frame, 6u);

    // Only 4 frames are left, 0.7 to 1.0, so frames 4 and 5 of this block must be silent.
    render(6);
    EXPECT_FLOAT_EQ(left(3), 1.0f);
    EXPECT_FLOAT_EQ(left(4), 0.0f);
    EXPECT_FLOAT_EQ(right(5), 0.0f);
    EXPECT_FALSE(mixer.report(0).playing);
    EXPECT_EQ(mixer.report(0).frame, 0u);
}

TEST_F(MixerTest, AClipEndingWithTheBlockIsReportedStopped) {
    const auto clip = makeClip(ramp(10));
    command(0, clip.get(), {});
    // The block is exactly as long as the clip, so the end must be noticed now and not in the next
    // render.
    render(10);
    EXPECT_FALSE(mixer.report(0).playing);
    EXPECT_EQ(mixer.report(0).frame, 0u);
}

TEST_F(MixerTest, ALoopWrapsAndNeverStops) {
    const auto clip = makeClip(ramp(4));
    command(0, clip.get(), {.loop = true});
    render(10);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
    for (std::size_t f = 0; f < 10; ++f) EXPECT_FLOAT_EQ(left(f), expected[f]) << f;
    EXPECT_TRUE(mixer.report(0).playing);
    // 10 frames over a 4-frame clip are two full passes and 2 frames more.
    EXPECT_EQ(mixer.report(0).frame, 2u);
}

TEST_F(MixerTest, SeeksAreClampedToTheClip) {
    const auto clip = makeClip(ramp(10));
    command(0, clip.get(), {.seek = 7});
    render(2);
    EXPECT_FLOAT_EQ(left(0), 0.8f);
    EXPECT_EQ(mixer.report(0).frame, 9u);

    // Past the end: the clip is over at once.
    command(0, clip.get(), {.seek = 50});
    render(2);
    EXPECT_FLOAT_EQ(left(0), 0.0f);
    EXPECT_FALSE(mixer.report(0).playing);

    // Paused at the end, the position reads as the length.
    command(0, clip.get(), {.seek = 50, .playing = false});
    render(1);
    EXPECT_EQ(mixer.report(0).frame, 10u);
}

TEST_F(MixerTest, ResamplesLinearlyAndCountsClipFramesExactly) {
    const auto half = makeClip(ramp(8), 1, RATE / 2);
    command(0, half.get(), {});
    // At half the rate each output frame moves half a clip frame, so every second output lies
    // midway between two samples, and 6 outputs use up 3 clip frames.
    render(6);
    const float expected[] = {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f};
    for (std::size_t f = 0; f < 6; ++f) EXPECT_NEAR(left(f), expected[f], 1e-6f) << f;
    EXPECT_EQ(mixer.report(0).frame, 3u);

    // A second of output holds exactly a second of a 44.1 kHz clip.
    const auto cd = makeClip(std::vector<float>(2 * 88200, 0.25f), 2, 44100);
    command(1, cd.get(), {});
    // Each output frame advances 44100 / 48000 = 0.91875 clip frames, and 48 blocks of 1000 must
    // add up to 44100 with no drift. The clip lasts two seconds, so it is still playing at the
    // end.
    for (int block = 0; block < 48; ++block) render(1000);
    EXPECT_EQ(mixer.report(1).frame, 44100u);
    EXPECT_FLOAT_EQ(right(999), 0.25f);
}

TEST_F(MixerTest, ReportsShowACommandOnlyOnceItWasApplied) {
    const auto clip = makeClip(ramp(10));
    command(0, clip.get(), {});
    EXPECT_EQ(mixer.report(0).seq, 0u);
    EXPECT_FALSE(mixer.report(0).playing);
    // A render of zero frames still applies waiting commands, and leaves the position where it is.
    render(0);
    EXPECT_EQ(mixer.report(0).seq, seq);
    EXPECT_TRUE(mixer.report(0).playing);
    EXPECT_TRUE(eng::seqReached(mixer.report(0).seq, seq));
    EXPECT_FALSE(eng::seqReached(mixer.report(0).seq, seq + 1));
    // The counters wrap at 31 bits.
    EXPECT_TRUE(eng::seqReached(2, 0x7FFFFFFF));
}

TEST_F(MixerTest, OutputIsClampedToFullScale) {
    const auto loud = makeClip(std::vector<float>(4, 0.8f));
    command(0, loud.get(), {});
    command(1, loud.get(), {});
    render(1);
    EXPECT_FLOAT_EQ(left(0), 1.0f);
}

TEST_F(MixerTest, VoicesEndingInOneBlockLeaveTheOthersPlaying) {
    std::vector<std::unique_ptr<eng::ClipSamples>> clips;
    for (std::size_t n = 1; n <= 5; ++n) clips.push_back(makeClip(std::vector<float>(n, 0.01f)));
    const auto longClip = makeClip(std::vector<float>(100, 0.5f));
    command(5, longClip.get(), {});
    // Voice v gets a clip of v + 1 frames, so one voice ends after each of the first five frames:
    // 0.5 + 5 * 0.01 = 0.55 at frame 0, but 0.51 at frame 4.
    for (std::uint32_t v = 0; v < 5; ++v) command(v, clips[v].get(), {});
    render(8);
    EXPECT_FLOAT_EQ(left(0), 0.55f);
    EXPECT_FLOAT_EQ(left(4), 0.51f);
    EXPECT_FLOAT_EQ(left(5), 0.5f);
    for (std::uint32_t v = 0; v < 5; ++v) EXPECT_FALSE(mixer.report(v).playing) << v;
    EXPECT_TRUE(mixer.report(5).playing);
    EXPECT_EQ(mixer.report(5).frame, 8u);
}

TEST_F(MixerTest, PausingKeepsThePositionAndAChangeOfClipRewinds) {
    const auto clip = makeClip(ramp(10));
    const auto other = makeClip(std::vector<float>(10, -0.5f));
    command(0, clip.get(), {});
    render(3);
    command(0, clip.get(), {.playing = false});
    render(2);
    EXPECT_FLOAT_EQ(left(0), 0.0f);
    EXPECT_EQ(mixer.report(0).frame, 3u);
    // The default seek is KEEP_POSITION, so the voice goes on at frame 3, whose sample is 0.4.
    command(0, clip.get(), {});
    render(1);
    EXPECT_FLOAT_EQ(left(0), 0.4f);
    // The seek is again KEEP_POSITION, yet a different clip starts at frame 0 and not at 4.
    command(0, other.get(), {});
    render(1);
    EXPECT_FLOAT_EQ(left(0), -0.5f);
    EXPECT_EQ(mixer.report(0).frame, 1u);
}

}  // namespace
