/*
 * Runs the start-up scene for one frame and checks what it leaves behind: settings bound to the
 * save data, a loading screen template, the stored quality and volumes applied, and the logo movie
 * requested. Stored values are changed between loading the scene and stepping it, because the
 * binding happens at the end of that first frame.
 */
#include <gmock/gmock.h>

#include "engine/platform/quality.h"
#include "interface_test_support.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"

using namespace TavroUtils::Interface;
using TavroUtils::Sound::SoundManager;

namespace {

class GlobalInitTest : public InterfaceTesting::FlowTest {};

TEST_F(GlobalInitTest, BindsTheServicesAtTheEndOfTheFirstFrameThenOpensTheLogo) {
    eng::platform::setQualityLevelNames({"Low", "Medium", "High"});
    int qualityChanges = 0;
    eng::platform::qualityChanged().add([&](int) { ++qualityChanges; });
    ASSERT_TRUE(engine.loadSceneNow("First"));
    Data::SaveDataManager::getInstance().setQualityLevel(0);
    Data::SaveDataManager::getInstance().setSfxVolume(0.3f);
    EXPECT_EQ(TavroUtils::Data::SettingsFactory::Settings(), nullptr)
        << "nothing before the end of the frame";

    engine.step(0.02f);
    EXPECT_EQ(TavroUtils::Data::SettingsFactory::Settings(), &Data::SaveDataManager::getInstance());
    EXPECT_TRUE(Navigation::Navigator::getInstance().loadingScreenTemplate());
    EXPECT_EQ(eng::platform::qualityLevel(), 0);
    // One notification for the change to level 0; setting the level twice with notice would fail
    // here.
    EXPECT_EQ(qualityChanges, 1);
    EXPECT_FLOAT_EQ(SoundManager::getInstance()->getLayerByName("SFX")->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::getInstance()->getLayerByName("BACKGROUND")->Volume(), 0.126f);
    auto logo = MovieConfig::lastInstance;
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->targetMovie, "logo.mp4");
    EXPECT_EQ(logo->targetScene, "VideoDownloader");
    EXPECT_FALSE(logo->skipable);
    EXPECT_EQ(logo->type, MovieConfig::MovieType::STREAMING_ASSETS);
    const auto info = log.texts(eng::LogLevel::Info);
    // Gives the line's position in the log, or info.size() if it is absent.
    auto at = [&](const std::string& line) {
        return std::find(info.begin(), info.end(), line) - info.begin();
    };
    EXPECT_LT(at("Created Navigator instance!"), at("Client has right version."));
    EXPECT_LT(at("Client has right version."), at("Loading:VideoPlayer"));
    // An absent line would sit at info.size(), so this last check proves the final line is there,
    // and the two strict comparisons above then prove it for the others.
    EXPECT_LT(at("Loading:VideoPlayer"), static_cast<long>(info.size()));
}

TEST_F(GlobalInitTest, AQualityAlreadyInPlaceIsNotSetAgain) {
    eng::platform::setQualityLevelNames({"Low", "Medium", "High"});
    int qualityChanges = 0;
    eng::platform::qualityChanged().add([&](int) { ++qualityChanges; });
    ASSERT_TRUE(engine.loadSceneNow("First"));
    // Stores the level already in force, whatever it is, so start-up finds nothing to change.
    Data::SaveDataManager::getInstance().setQualityLevel(eng::platform::qualityLevel());
    engine.step(0.02f);
    EXPECT_EQ(qualityChanges, 0);
}

}  // namespace
