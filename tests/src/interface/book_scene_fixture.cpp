/*
 * Runs a headless host on the bundled content with a temporary data folder, and turns a test's
 * calls into injected input events followed by engine steps. The constructor builds the host but
 * loads no scene; open does that, and the helpers look objects up by path in the loaded scene.
 * Each helper queues its events first and then runs a frame. Only press and moveTo store the
 * pointer's place, which release reads back.
 */
#include "tests/src/interface/book_scene_fixture.h"

#include <stdlib.h>

#include <stdexcept>

#include "engine/core/static_reset.h"
#include "engine/input/key_code.h"
#include "engine/input/script_driver.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/input_event.h"
#include "tests/support/quiet_content.h"

namespace InterfaceTesting {

BookSceneFixture::BookSceneFixture(std::string scene) : scene_(std::move(scene)) {
    // A fresh process of the book: nothing of an earlier test is left.
    eng::resetStatics();
    // mkdtemp writes the real name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/tavro-scene-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
    data_ = pattern;
    tavro::BookOptions options;
    options.headless = true;
    options.contentDir = tavro_test::bookContent().string();
    options.dataDir = data_.string();
    options.seed = 11;
    host_ = std::make_unique<tavro::BookHost>(options);
}

BookSceneFixture::~BookSceneFixture() {
    // The host goes before the folder it was given. The error code keeps a failed removal from
    // throwing out of the destructor.
    host_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
}

void BookSceneFixture::open() {
    ASSERT_TRUE(engine().loadSceneNow(scene_)) << scene_;
    frame();
}

eng::Object& BookSceneFixture::object(const std::string& path) {
    eng::Object* found = engine().findObject(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
}

void BookSceneFixture::run(float seconds) {
    // Rounds to the nearest step: 1 s gives 32 steps, 0.05 s gives 1.6 and so 2, and less than
    // half a step gives none.
    const int steps = static_cast<int>(seconds / STEP + 0.5f);
    for (int i = 0; i < steps; ++i) engine().step(STEP);
}

eng::Vec2 BookSceneFixture::pointOf(const std::string& path) {
    return eng::ScriptDriver::screenPointOf(path);
}

void BookSceneFixture::tap(const std::string& path) {
    const eng::Vec2 at = pointOf(path);
    eng::EventPump& pump = host_->pump();
    pump.inject(eng::InputEvent::pointerMove(at));
    pump.inject(eng::InputEvent::pointerDown(at));
    pump.inject(eng::InputEvent::pointerUp(at));
    frame();
}

void BookSceneFixture::press(const std::string& path) {
    pointer_ = pointOf(path);
    host_->pump().inject(eng::InputEvent::pointerMove(pointer_));
    host_->pump().inject(eng::InputEvent::pointerDown(pointer_));
    frame();
}

void BookSceneFixture::moveTo(const std::string& path) {
    moveTo(pointOf(path));
}

void BookSceneFixture::moveTo(eng::Vec2 screen) {
    pointer_ = screen;
    host_->pump().inject(eng::InputEvent::pointerMove(screen));
    frame();
}

void BookSceneFixture::release() {
    // Goes up at the last stored point, so a press or moveTo has to come before it.
    host_->pump().inject(eng::InputEvent::pointerUp(pointer_));
    frame();
}

void BookSceneFixture::drag(eng::Vec2 from, eng::Vec2 to) {
    eng::EventPump& pump = host_->pump();
    pump.inject(eng::InputEvent::pointerMove(from));
    pump.inject(eng::InputEvent::pointerDown(from));
    frame();
    constexpr int STEPS = 4;
    // From x = 0 to 100 the moves go to 25, 50, 75 and 100, a frame each, so a listener sees a
    // path and not one jump.
    for (int i = 1; i <= STEPS; ++i) {
        const float f = static_cast<float>(i) / STEPS;
        pump.inject(eng::InputEvent::pointerMove(from + (to - from) * f));
        frame();
    }
    pump.inject(eng::InputEvent::pointerUp(to));
    frame();
}

void BookSceneFixture::type(const std::string& path, const std::string& text) {
    tap(path);
    eng::EventPump& pump = host_->pump();
    // The tap has already had its own frame; the keys, the text and Return share the next one.
    for (int i = 0; i < 4; ++i)
        pump.inject(eng::InputEvent::keyDown(static_cast<int>(eng::KeyCode::Backspace)));
    pump.inject(eng::InputEvent::typed(text));
    pump.inject(eng::InputEvent::keyDown(static_cast<int>(eng::KeyCode::Return)));
    pump.inject(eng::InputEvent::keyUp(static_cast<int>(eng::KeyCode::Return)));
    frame();
}

}  // namespace InterfaceTesting
