#pragma once
// A player's hand on a running game, for scripted play: taps on objects by path, a finger
// that goes down, moves and lifts at screen points, keys, and game time. The same hand
// plays a game alone (tests/games/support/GameFixture.h, exact steps of game time) and
// inside its chapter in a whole-book run (tests/e2e/flow/book_run.h, frames as the
// headless frame loop makes them), so one scripted win serves both.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/platform/event_pump.h"
#include "src/interface/RightMove.h"

namespace tavro_test {

class GameHand {
public:
    // `frame` runs one frame of the engine whose input `pump` feeds.
    GameHand(eng::Engine& engine, eng::EventPump& pump, std::function<void()> frame)
        : engine_(engine), pump_(pump), frame_(std::move(frame)) {}

    eng::Engine& engine() { return engine_; }

    // One frame.
    void frame() { frame_(); }
    // Frames until game time has gone on by `seconds`.
    void run(float seconds);
    // Frames until `done`, for at most `seconds` of game time; returns `done()`.
    bool runUntil(const std::function<bool()>& done, float seconds);

    // A finger's tap on the object at `path` (its collider, or a UI element's rectangle),
    // pressed in one frame and lifted in the next.
    void tap(const std::string& path);
    // The object itself, also among copies that share its path.
    void tap(const eng::Object& object);
    // A finger at a screen point (pixels from the bottom-left corner); each call is
    // delivered with the next frame.
    void down(eng::Vec2 at);
    void move(eng::Vec2 at);
    void up(eng::Vec2 at);
    // A finger pressed at `from`, moved to `to` over `frames` frames and lifted there.
    void drag(eng::Vec2 from, eng::Vec2 to, int frames = 8);
    // A finger pressed at the first point, drawn through the others at about `step`
    // pixels a frame and lifted at the last.
    void trace(const std::vector<eng::Vec2>& points, float step = 20);
    // A game's right move (as its demonstrating hand shows it) played by a finger: its taps
    // in order, 0.3 s apart; its press, held for its seconds or until `enough`; its drag
    // through its points. False, having played nothing more, when a piece of it is gone.
    bool play(const TavroUtils::Interface::RightMove& shown,
              const std::function<bool()>& enough = {});
    // The screen point of the object at `path`, as a tap would touch it.
    static eng::Vec2 pointOf(const std::string& path);
    // The same for an object itself: copies made at run time may share their path.
    static eng::Vec2 pointOf(const eng::Object& object);
    // The screen point where the main camera shows a world point.
    static eng::Vec2 pointOf(eng::Vec3 world);

    // A key (an SDL key code, SDLK_...) pressed or released with the next frame.
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    // Pressed in one frame and released in the next.
    void key(int keyCode);

private:
    // Pressed in one frame and lifted in the next, at a screen point.
    void tapAt(eng::Vec2 at);

    eng::Engine& engine_;
    eng::EventPump& pump_;
    std::function<void()> frame_;
};

// The object's path from its scene's root, as findObject takes it.
std::string pathOf(const eng::Object& object);

}  // namespace tavro_test
