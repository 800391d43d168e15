/*
 * Loads the listed sounds through an engine's asset store and checks each decoded clip's name,
 * sample rate and length.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace {

// The sounds tools/make-sounds puts in the bundled content.
TEST(ContentSounds, TheDefaultSoundsDecodeAtTheMixerRate) {
    eng::Engine engine;
    // Only click.wav is probed: without it the test is skipped, but once it exists, a missing
    // neighbour is a failure.
    if (!std::filesystem::exists(engine.contentRoot() / "sounds/click.wav"))
        GTEST_SKIP() << "no generated sounds: run tools/make-sounds";
    const char* paths[] = {
        "sounds/click.wav",         "sounds/good.wav",         "sounds/bad.wav",
        "sounds/pop.wav",           "sounds/whoosh.wav",       "sounds/fanfare.wav",
        "sounds/sad_trombone.wav",  "sounds/names/cap1.wav",   "sounds/names/intro.wav",
        "sounds/names/cuprins.wav", "sounds/names/setari.wav", "sounds/names/inchide.wav",
    };
    for (const char* path : paths) {
        std::string error;
        auto clip = engine.assets().load<eng::AudioClip>(path, &error);
        // Stops at the first failed load, because the checks below dereference clip.
        ASSERT_TRUE(clip) << path << ": " << error;
        // The name drops folder and extension: "sounds/names/cap1.wav" becomes "cap1".
        EXPECT_EQ(clip->name(), std::filesystem::path(path).stem().string());
        EXPECT_EQ(clip->sampleRate(), 48000u) << path;
        EXPECT_GT(clip->length(), 0.02f) << path;
        EXPECT_LT(clip->length(), 3.0f) << path;
    }
}

}  // namespace
