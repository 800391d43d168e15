#pragma once
// What the content-flow tests share: an engine over a small book in a fresh data folder,
// and a loading screen that fades in and out in a set time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "src/interface/ILoadingScreen.h"
#include "src/interface/MovieConfig.h"

namespace InterfaceTesting {

class FakeLoadingScreen : public eng::Component, public TavroUtils::Interface::ILoadingScreen {
public:
    float duration = 0.2f;
    int fadeIns = 0;
    bool held = false;  // while set, the fade-out waits before it starts
    static void describe(eng::Describe<FakeLoadingScreen>& d) {
        d.field("duration", &FakeLoadingScreen::duration);
    }

    void startFadeIn() override {
        ++fadeIns;
        startTask(fadeIn());
    }
    void startFadeOut(eng::AsyncOperation load) override { startTask(fadeOut(std::move(load))); }
    float getDuration() const override { return duration; }

private:
    eng::Task fadeIn() {
        co_await eng::wait(duration);
        FadeDone.raise(*this, 1);
    }
    eng::Task fadeOut(eng::AsyncOperation load) {
        co_await load;
        while (held) co_await eng::nextFrame();
        co_await eng::wait(duration);
        FadeDone.raise(*this, 0);
        eng::destroy(object());
    }
};

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        char pattern[] = "/tmp/tavro-flow-XXXXXX";
        data_ = mkdtemp(pattern);
        eng::platform::setPersistentDataPath(data_);
    }
    ~FlowTest() override { std::filesystem::remove_all(data_); }

    void steps(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    std::string progress() const;

    std::filesystem::path data_;
    eng::Engine engine{[] {
        eng::EngineOptions o;
        o.contentRoot = TAVRO_TEST_DIR "/src/interface/fixtures/content";
        return o;
    }()};
    eng::LogCapture log;
};

// The configuration that plays the book's intro from the menu and back to it.
void expectIntroConfig(const TavroUtils::Interface::MovieConfig& config,
                       TavroUtils::Interface::MovieConfig::MovieType type);

}  // namespace InterfaceTesting
