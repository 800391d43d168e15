/*
 * Exercises the quality level, an index into a list of names that also decides the sprite
 * resolution and whether particle effects run. The functions take no engine, yet each test makes
 * one first and counts on starting from the highest level.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/quality.h"

namespace {

namespace platform = eng::platform;

TEST(Quality, LevelsComeFromTheProductAndTheHighestIsCurrent) {
    eng::Engine engine;
    EXPECT_EQ(platform::qualityLevelNames(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(platform::qualityLevel(), 2);
    EXPECT_EQ(platform::qualityLevelName(), "High");
}

TEST(Quality, ChangingTheLevelTellsListenersOnce) {
    eng::Engine engine;
    std::vector<int> heard;
    platform::qualityChanged().add([&](int level) { heard.push_back(level); });
    platform::setQualityLevel(0);
    platform::setQualityLevel(0);
    platform::setQualityLevel(1);
    // The repeated 0 changes nothing and is not announced: setting 0, 0, 1 is heard as 0, 1.
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    EXPECT_EQ(platform::qualityLevelName(), "Medium");
    EXPECT_THROW(platform::setQualityLevel(3), std::out_of_range);
    EXPECT_THROW(platform::setQualityLevel(-1), std::out_of_range);
    // With three names the levels run from 0 to 2; a refused level leaves the current one as it
    // was.
    EXPECT_EQ(platform::qualityLevel(), 1);
}

TEST(Quality, WhatEachLevelAsksOfTheRenderer) {
    eng::Engine engine;
    struct Case {
        int level;
        float scale;
        bool particles;
    };
    for (Case c : {Case{0, 0.5f, false}, Case{1, 0.75f, true}, Case{2, 1.0f, true}}) {
        platform::setQualityLevel(c.level);
        EXPECT_FLOAT_EQ(platform::spriteResolution(), c.scale) << c.level;
        EXPECT_EQ(platform::particleEffects(), c.particles) << c.level;
    }
    // An empty list still leaves one level, "Default", which asks for full resolution and
    // particles.
    platform::setQualityLevelNames({});
    EXPECT_EQ(platform::qualityLevelNames(), (std::vector<std::string>{"Default"}));
    EXPECT_FLOAT_EQ(platform::spriteResolution(), 1.0f);
    EXPECT_TRUE(platform::particleEffects());
}

}  // namespace
