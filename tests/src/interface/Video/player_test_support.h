#pragma once
// What the video player tests share: a content folder made for each test from the real
// "VideoPlayer" scene, its templates and sprites, with small scenes to go to and a loading screen
// of a set length; short generated clips in the shipped assets and in a fresh data folder; an
// engine with the event pump, input, a headless screen and the UI; settings in memory.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/paths.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/Video/FullscreenPlayer.h"
#include "tests/engine/video/video_clips.h"
#include "tests/src/data/MemorySettings.h"
#include "tests/src/interface/interface_test_support.h"

namespace PlayerTesting {

namespace fs = std::filesystem;

inline fs::path makeFolder(const std::string& what) {
    std::string pattern = "/tmp/tavro-" + what + "-XXXXXX";
    return mkdtemp(pattern.data());
}

class PlayerTest : public ::testing::Test {
protected:
    // Clips of `CLIP_SECONDS`, made once for all tests: the logo and lesson videos.
    static constexpr double CLIP_SECONDS = 1.5;
    static void SetUpTestSuite() {
        clips_ = makeFolder("clips");
        for (const char* name : {"logo", "intro", "cap1part1", "cap1intro1", "cap1part2", "c1o1g"})
            video_test::makeClip(clips_ / (std::string(name) + ".mp4"), CLIP_SECONDS);
    }
    static void TearDownTestSuite() { fs::remove_all(clips_); }

    // Without `bindSettings` the settings are left unbound, as when a scene is started on
    // its own.
    explicit PlayerTest(bool bindSettings = true) {
        fs::create_directories(content_ / "scenes");
        fs::create_directories(content_ / "templates");
        fs::create_directories(content_ / "StreamingAssets");
        fs::create_directories(content_ / "sprites");
        const fs::path real = fs::path(TAVRO_SOURCE_DIR) / "content";
        fs::copy_file(real / "scenes" / "VideoPlayer.json",
                      content_ / "scenes" / "VideoPlayer.json");
        fs::copy(real / "sprites" / "video", content_ / "sprites" / "video",
                 fs::copy_options::recursive);
        fs::copy(real / "templates" / "video", content_ / "templates" / "video",
                 fs::copy_options::recursive);
        fs::copy_file(real / "project.json", content_ / "project.json");
        for (const char* scene : {"Interface", "Interface_Capitol", "VideoDownloader", "cap1game1"})
            std::ofstream(content_ / "scenes" / (std::string(scene) + ".json"))
                << R"({ "objects": [ { "name": "Screen_)" << scene << R"(" } ] })";
        std::ofstream(content_ / "templates" / "FakeLoading.json")
            << R"({ "name": "LoadingScreen", "components": [ { "type": "FakeLoadingScreen", "duration": 0.5 } ] })";
        for (const auto& clip : fs::directory_iterator(clips_)) {
            fs::copy_file(clip.path(), content_ / "StreamingAssets" / clip.path().filename());
            fs::copy_file(clip.path(), data_ / clip.path().filename());
        }

        eng::platform::setContentRoot(content_);
        eng::platform::setPersistentDataPath(data_);
        if (bindSettings) TavroUtils::Data::SettingsFactory::setSettingsReference(settings);
        settings.offlineVideo = true;
        TavroUtils::Interface::Video::FullscreenPlayer::isDebug = false;
        TavroUtils::Interface::Navigation::Navigator::getInstance()
            .setLoadingScreenTemplate<InterfaceTesting::FakeLoadingScreen>(
                engine.loadTemplate("templates/FakeLoading.json"));
        EXPECT_TRUE(engine.loadSceneNow("Interface"));
    }
    ~PlayerTest() override {
        fs::remove_all(content_);
        fs::remove_all(data_);
    }

    TavroUtils::Interface::Video::FullscreenPlayer* player() const {
        return engine.findObjectOfType<TavroUtils::Interface::Video::FullscreenPlayer>();
    }
    // Steps frames as the frame loop would, until `done` or ten seconds of wall time.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.step(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return done();
    }
    void frame() { engine.step(0.02f); }
    bool inScene(const std::string& name) {
        return runUntil([&] { return engine.activeSceneName() == name; });
    }
    // The player is in its scene, its loading screen gone, and its video ready.
    bool playing() {
        return runUntil([&] {
            auto* p = player();
            return p && p->mediaPlayer && !navigator().isLoading();
        });
    }
    static TavroUtils::Interface::Navigation::Navigator& navigator() {
        return TavroUtils::Interface::Navigation::Navigator::getInstance();
    }
    static bool shown(const eng::Component* part) { return part && part->object().activeSelf(); }
    void key(int code) {
        pump.inject(eng::InputEvent::keyDown(code));
        pump.inject(eng::InputEvent::keyUp(code));
        frame();
    }
    // Screen pixels: the scene's canvas matches the 1280 x 720 screen one to one.
    void tap(eng::Vec2 screen) {
        pump.inject(eng::InputEvent::pointerDown(screen));
        pump.inject(eng::InputEvent::pointerUp(screen));
        frame();
    }

    static fs::path clips_;
    fs::path content_ = makeFolder("player-content");
    fs::path data_ = makeFolder("player-data");
    eng::Engine engine{eng::EngineOptions{content_, 11}};
    eng::EventPump& pump = engine.addSystem(std::make_unique<eng::EventPump>());
    eng::Input& input = eng::Input::of(engine);
    eng::RenderSystem& render = engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, std::make_unique<eng::HeadlessTarget>(1280, 720)));
    eng::ui::UiSystem& ui = engine.addSystem(std::make_unique<eng::ui::UiSystem>(engine));
    DataTesting::MemorySettings settings;
    eng::LogCapture log;
};

inline fs::path PlayerTest::clips_;

}  // namespace PlayerTesting
