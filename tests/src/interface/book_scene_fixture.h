#pragma once
// A screen of the book loaded directly on the engine as `tavro --headless` makes it
// (app/book_host.h: event pump, input, pointer router, UI, rendering and sound on the virtual
// device), over the bundled content and a data folder of the test's own: without the first
// scene's start-up, so that a test sets the chapter, the settings and the song itself. The
// pointer goes through the real input path, by object path; game time advances in exact
// steps.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/book_host.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/render_system.h"

namespace InterfaceTesting {

class BookSceneFixture : public ::testing::Test {
public:
    // 1/32 s is exact in binary, so waits of whole seconds end on a known frame.
    static constexpr float STEP = 1.0f / 32;

protected:
    explicit BookSceneFixture(std::string scene);
    ~BookSceneFixture() override;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open()); }
    // Opens (or opens again) the scene and lets its first frame run.
    void open();

    eng::Engine& engine() { return host_->engine(); }
    eng::RenderSystem& render() { return host_->render(); }
    // The shown object at `path`; throws when there is none.
    eng::Object& object(const std::string& path);

    void run(float seconds);
    void frame() { run(STEP); }
    // A press and release on the object at `path` within one frame.
    void tap(const std::string& path);
    // The pointer pressed on the object at `path` for a frame, and held.
    void press(const std::string& path);
    // The pointer moved onto the object at `path`, or to a screen point, for a frame.
    void moveTo(const std::string& path);
    void moveTo(eng::Vec2 screen);
    // The held pointer released where it is, for a frame.
    void release();
    // Presses at screen point `from`, drags to `to` over a few frames and releases there.
    void drag(eng::Vec2 from, eng::Vec2 to);
    // Taps the UI field at `path`, clears up to four characters, types `text` and presses
    // Return.
    void type(const std::string& path, const std::string& text);
    // The screen point of the object at `path`.
    static eng::Vec2 pointOf(const std::string& path);

    eng::LogCapture log;

private:
    std::string scene_;
    std::filesystem::path data_;
    std::unique_ptr<tavro::BookHost> host_;
    eng::Vec2 pointer_;
};

}  // namespace InterfaceTesting
