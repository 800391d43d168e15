#include "tests/games/play/GameHand.h"

#include <nlohmann/json.hpp>

#include "engine/input/script_driver.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/rect_transform.h"

namespace tavro_test {

void GameHand::run(float seconds) {
    const double end = engine_.time().now() + seconds;
    while (engine_.time().now() < end - 1e-6) frame();
}

bool GameHand::runUntil(const std::function<bool()>& done, float seconds) {
    const double end = engine_.time().now() + seconds;
    while (!done() && engine_.time().now() < end) frame();
    return done();
}

void GameHand::tap(const std::string& path) {
    tapAt(pointOf(path));
}

void GameHand::tap(const eng::Object& object) {
    tapAt(pointOf(object));
}

void GameHand::tapAt(eng::Vec2 at) {
    move(at);
    down(at);
    frame();
    up(at);
    frame();
}

void GameHand::down(eng::Vec2 at) {
    pump_.inject(eng::InputEvent::pointerDown(at));
}

void GameHand::move(eng::Vec2 at) {
    pump_.inject(eng::InputEvent::pointerMove(at));
}

void GameHand::up(eng::Vec2 at) {
    pump_.inject(eng::InputEvent::pointerMove(at));
    pump_.inject(eng::InputEvent::pointerUp(at));
}

eng::Vec2 GameHand::pointOf(const std::string& path) {
    return eng::ScriptDriver::screenPointOf(path);
}

eng::Vec2 GameHand::pointOf(const eng::Object& object) {
    if (object.getComponent<eng::ui::RectTransform>()) return pointOf(pathOf(object));
    eng::Vec2 at = object.transform().position().xy();
    if (const auto* collider = object.getComponent<eng::Collider2D>())
        if (const auto bounds = collider->bounds()) at = bounds->center();
    return eng::ScriptDriver::screenPointOf(nlohmann::json{{"world", {at.x, at.y}}});
}

void GameHand::keyDown(int keyCode) {
    pump_.inject(eng::InputEvent::keyDown(keyCode));
}

void GameHand::keyUp(int keyCode) {
    pump_.inject(eng::InputEvent::keyUp(keyCode));
}

void GameHand::key(int keyCode) {
    keyDown(keyCode);
    frame();
    keyUp(keyCode);
    frame();
}

std::string pathOf(const eng::Object& object) {
    std::string path = object.name();
    for (const eng::Object* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace tavro_test
