/*
 * Checks how sound files and raw samples become audio clips. The file tests write generated sounds
 * into a temporary content folder, open an engine on that folder and load the clips through its
 * assets. The others build clips straight from samples, to test the length and the refusal of bad
 * input without any file.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "tests/engine/audio/sound_files.h"

namespace {

using eng::testing::TempContent;
using eng::testing::tone;
using eng::testing::writeSound;

struct FormatCase {
    const char* file;
    int format;
    int rate;
    int channels;
    double seconds;
    // Vorbis and Opus do not give back the exact samples, so these cases get a wider length
    // tolerance and no sample comparison.
    bool lossy;
};

TEST(AudioClip, DecodesEachFormatToFloatWithNameAndLength) {
    TempContent content("clip-formats");
    const FormatCase cases[] = {
        {"sounds/click.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1, 0.5, false},
        {"sounds/chime.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2, 0.2, false},
        {"sounds/song.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 1.0, false},
        {"sounds/pop.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 1.0, true},
        {"sounds/nume.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 1, 0.5, true},
    };
    for (const FormatCase& c : cases)
        writeSound(content.path(c.file), c.format, c.rate, c.channels,
                   tone(c.rate, c.channels, c.seconds));

    eng::Engine engine(eng::testing::contentAt(content.root()));
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        eng::Ref<eng::AudioClip> clip = engine.assets().load<eng::AudioClip>(c.file, &error);
        ASSERT_TRUE(clip) << error;
        // The name is the file name without folder and extension: sounds/click.wav gives click.
        EXPECT_EQ(clip->name(), std::filesystem::path(c.file).stem().string());
        EXPECT_EQ(clip->sampleRate(), static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(clip->channels(), static_cast<std::uint32_t>(c.channels));
        EXPECT_NEAR(clip->length(), c.seconds, c.lossy ? 0.03 : 1e-6);
        if (!c.lossy) {
            // The tone is generated again with the same arguments, so it equals what was written
            // to the file.
            const std::vector<float> original = tone(c.rate, c.channels, c.seconds);
            const auto& decoded = clip->samples()->samples;
            // Must be fatal, since the loop below indexes both vectors by the size of the
            // original.
            ASSERT_EQ(decoded.size(), original.size());
            // Checks a sample of the data to save time; the odd stride makes it alternate between
            // left and right in stereo sounds.
            for (std::size_t i = 0; i < original.size(); i += 97)
                EXPECT_NEAR(decoded[i], original[i], 1e-4) << i;
        }
    }
}

TEST(AudioClip, FoldsManyChannelsToStereo) {
    TempContent content("clip-fold");
    // Four channels holding 0.1, 0.2, 0.3, 0.4 in every frame.
    std::vector<float> quad;
    // Samples are interleaved, one value per channel for each frame, so this makes 100 frames from
    // 400 values.
    for (int f = 0; f < 100; ++f) quad.insert(quad.end(), {0.1f, 0.2f, 0.3f, 0.4f});
    writeSound(content.path("quad.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 4, quad);

    eng::Engine engine(eng::testing::contentAt(content.root()));
    auto clip = engine.assets().load<eng::AudioClip>("quad.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2u);
    EXPECT_EQ(clip->frames(), 100u);
    EXPECT_FLOAT_EQ(clip->samples()->samples[0], 0.2f);  // mean of channels 0 and 2
    EXPECT_FLOAT_EQ(clip->samples()->samples[1], 0.3f);  // mean of channels 1 and 3
}

// The length is a float, and plain rounding of frames / rate could fall just below the true
// duration. Sweeping many frame counts over four rates looks for such a case.
TEST(AudioClip, LengthIsNeverShorterThanTheSound) {
    for (std::uint32_t rate : {8000u, 22050u, 44100u, 48000u}) {
        for (std::uint32_t frames = 1; frames < 5000; frames += 37) {
            auto clip = eng::AudioClip::fromSamples("t", rate, 1, std::vector<float>(frames));
            // Widened to double before multiplying, so that the check adds no float rounding of
            // its own. The upper bound keeps the excess below a hundredth of a frame.
            ASSERT_GE(static_cast<double>(clip->length()) * rate, frames) << rate << " " << frames;
            ASSERT_LT(static_cast<double>(clip->length()) * rate, frames + 0.01);
        }
    }
}

TEST(AudioClip, MissingOrBrokenFilesFailWithAReason) {
    TempContent content("clip-broken");
    content.writeText("sounds/fake.wav", "this is not a sound");
    eng::Engine engine(eng::testing::contentAt(content.root()));
    // One file exists but holds text, the other does not exist; both must give an empty result and
    // a message.
    for (const char* path : {"sounds/fake.wav", "sounds/missing.ogg"}) {
        std::string error;
        EXPECT_FALSE(engine.assets().load<eng::AudioClip>(path, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST(AudioClip, RejectsSamplesThatDoNotMakeAClip) {
    // Six samples would divide evenly into three channels, so it is the channel count that is
    // refused here.
    EXPECT_THROW(eng::AudioClip::fromSamples("x", 48000, 3, std::vector<float>(6)),
                 std::invalid_argument);
    EXPECT_THROW(eng::AudioClip::fromSamples("x", 0, 1, std::vector<float>(6)),
                 std::invalid_argument);
    // Five samples leave half a stereo frame over.
    EXPECT_THROW(eng::AudioClip::fromSamples("x", 48000, 2, std::vector<float>(5)),
                 std::invalid_argument);
}

}  // namespace
