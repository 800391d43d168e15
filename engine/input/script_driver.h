#pragma once
// Plays input from a script, for tests and for `tavro --headless --script FILE`. A script
// is a JSON list of steps, run one after another at the input phase:
//
//   { "wait": 1.5 }                      seconds of game time
//   { "tap": "Pad/Key3" }                press, and release a frame later, on an object: at
//                                        the centre of its collider (or its position),
//                                        through the main camera; a UI element at the
//                                        middle of its rectangle
//   { "tap": { "screen": [640, 360] } }  ... or at a screen point (pixels, y up)
//   { "tap": { "world": [1.5, -2] } }    ... or at a world point
//   { "press": TARGET }, { "move": TARGET }, { "release": TARGET }
//   { "touchTap": TARGET }               a finger down on a target, lifted a frame later
//   { "touchDown": TARGET, "finger": 1 } a finger down, moved, lifted at a target; each of
//   { "touchMove": TARGET, "finger": 1 } these four may name its finger ("finger", 0
//   { "touchUp": TARGET, "finger": 1 }   without it), the same from its down to its lift
//   { "touchCancel": 1 }                 finger 1 taken away where it is: no tap
//   { "key": "Escape" }                  key down, and up a frame later
//   { "keyDown": "A" }, { "keyUp": "A" }
//   { "hold": 0.5 }                      like wait: keeps what is held held
//   { "waitFor": "Menu/Play" }           until an active object is at that path
//   { "waitGone": "Loading" }            until none is
//   { "screenshot": "menu.png" }         the screen of this frame, through the handler
//                                        set with setScreenshotHandler
//
// Waiting for objects keeps a script in step with scene loads and videos whose length in
// game time varies from run to run.
//
// A step naming an object that is not there, a key without a name, a finger put down
// twice or one moved, lifted or cancelled that is not down ends the script with an error
// naming the step.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/input/key_code.h"
#include "engine/platform/input_event.h"

namespace eng {

class EventPump;

class ScriptDriver : public System {
public:
    // Throws std::invalid_argument naming the step for a malformed script.
    ScriptDriver(EventPump& pump, const nlohmann::json& script);
    static nlohmann::json readScript(const std::string& path);

    void input(Engine& engine) override;

    // Receives the file of each screenshot step; without one such a step fails.
    void setScreenshotHandler(std::function<void(const std::string&)> handler) {
        screenshot_ = std::move(handler);
    }

    bool finished() const { return next_ >= steps_.size() && pendingUp_.empty(); }
    bool failed() const { return failed_; }

    // A key by its name ("Escape", "A", "LeftArrow"), or nothing.
    static std::optional<KeyCode> keyByName(const std::string& name);
    // Where a step's target is on the screen now; throws std::runtime_error when it is not.
    static Vec2 screenPointOf(const nlohmann::json& target);

private:
    struct Step {
        nlohmann::json json;
        std::string kind;
        int finger = 0;
    };
    // A finger the script has put down, and where it is.
    struct Finger {
        int id;
        Vec2 at;
    };

    void fail(const std::string& message);
    void runFingerStep(const Step& step);
    std::vector<Finger>::iterator fingerDown(int id);

    EventPump& pump_;
    std::vector<Step> steps_;
    std::vector<Finger> fingers_;
    std::size_t next_ = 0;
    double waitUntil_ = -1;
    std::vector<InputEvent> pendingUp_;  // the second half of taps and key presses
    bool failed_ = false;
    std::function<void(const std::string&)> screenshot_;
};

}  // namespace eng
