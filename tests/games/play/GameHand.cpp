/*
 * Turns scripted gestures into pointer and key events for the engine's input pump. An injected
 * event takes effect only when a frame runs, so the longer gestures alternate between injecting
 * and stepping, while the bare down, move, up and key calls leave the frame to the caller. Targets
 * given as paths, objects or world points all become screen points through ScriptDriver. Waiting
 * is measured on the engine's game clock.
 */
#include "tests/games/play/GameHand.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/input/script_driver.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/rect_transform.h"

namespace tavro_test {

void GameHand::run(float seconds) {
    // The margin absorbs rounding: 0.3f is slightly more than 0.3, so from time 0 with steps of
    // 0.1 s a bare comparison would run a fourth frame.
    const double end = engine_.time().now() + seconds;
    while (engine_.time().now() < end - 1e-6) frame();
}

bool GameHand::runUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before the first frame, so none runs if it already holds, and once
    // more on return, so it must bear repeated calls.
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
    // Moves first, so the lift happens at this point even if the finger was last elsewhere.
    pump_.inject(eng::InputEvent::pointerMove(at));
    pump_.inject(eng::InputEvent::pointerUp(at));
}

void GameHand::drag(eng::Vec2 from, eng::Vec2 to, int frames) {
    move(from);
    down(from);
    frame();
    // Counting from 1 skips the start, already pressed, and ends exactly on `to`: 8 frames give
    // 1/8 to 8/8.
    for (int i = 1; i <= frames; ++i) {
        move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        frame();
    }
    up(to);
    frame();
}

void GameHand::trace(const std::vector<eng::Vec2>& points, float step) {
    if (points.empty()) return;
    move(points.front());
    down(points.front());
    frame();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const eng::Vec2 from = points[i - 1], to = points[i];
        // Rounded down, at least one frame: 50 pixels at step 20 take 2 frames of 25.
        const int frames = std::max(1, static_cast<int>((to - from).length() / step));
        for (int f = 1; f <= frames; ++f) {
            move(from + (to - from) * (static_cast<float>(f) / static_cast<float>(frames)));
            frame();
        }
    }
    up(points.back());
    frame();
}

bool GameHand::play(const TavroUtils::Interface::RightMove& shown,
                    const std::function<bool()>& enough) {
    using TavroUtils::Interface::RightMove;
    eng::Vec3 at;
    switch (shown.kind()) {
        case RightMove::Kind::Taps:
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (!shown.pointOf(i, at)) return false;
                tapAt(pointOf(at));
                run(0.3f);
            }
            return true;
        case RightMove::Kind::Hold: {
            if (!shown.pointOf(0, at)) return false;
            const eng::Vec2 p = pointOf(at);
            move(p);
            down(p);
            frame();
            // Without `enough` the press lasts its full time; reaching that limit still counts as
            // played.
            runUntil(
                enough ? enough : [] { return false; }, shown.holdSeconds());
            up(p);
            frame();
            return true;
        }
        case RightMove::Kind::Drag: {
            // Every point is resolved before the finger goes down, so a missing one leaves nothing
            // pressed.
            std::vector<eng::Vec2> points;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (!shown.pointOf(i, at)) return false;
                points.push_back(pointOf(at));
            }
            trace(points, 12);
            return true;
        }
    }
    return false;
}

eng::Vec2 GameHand::pointOf(const std::string& path) {
    return eng::ScriptDriver::screenPointOf(path);
}

eng::Vec2 GameHand::pointOf(eng::Vec3 world) {
    return eng::ScriptDriver::screenPointOf(nlohmann::json{{"world", {world.x, world.y}}});
}

eng::Vec2 GameHand::pointOf(const eng::Object& object) {
    if (object.getComponent<eng::ui::RectTransform>()) return pointOf(pathOf(object));
    eng::Vec3 at = object.transform().position();
    // The collider's centre is preferred, as it may lie away from the object's own position.
    if (const auto* collider = object.getComponent<eng::Collider2D>())
        if (const auto bounds = collider->bounds()) at = eng::Vec3(bounds->center());
    return pointOf(at);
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
    // Parents are put in front one by one: a child "2_3_6" of a root "Cards" gives "Cards/2_3_6".
    for (const eng::Object* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace tavro_test
