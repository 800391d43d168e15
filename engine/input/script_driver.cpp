/*
 * Plays a JSON list of steps into the event pump as if a person did them. The constructor checks
 * the shape of the steps up front, so a malformed script throws before anything runs; targets are
 * resolved as late as the step itself, because an object may appear during the run. input then
 * works through steps_ from next_: waits, presence checks and screenshots can follow one another
 * within a frame, while a key, pointer or touch step ends the frame. A step that throws at run
 * time is logged and ends the script.
 */
#include "engine/input/script_driver.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/event_pump.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

const char* const STEP_KINDS[] = {"wait",     "tap",        "press",    "move",      "release",
                                  "key",      "keyDown",    "keyUp",    "hold",      "waitFor",
                                  "waitGone", "screenshot", "touchTap", "touchDown", "touchMove",
                                  "touchUp",  "touchCancel"};
const char* const FINGER_STEPS[] = {"touchTap", "touchDown", "touchMove", "touchUp"};

// The one kind a step names, or nothing.
std::string kindOf(const nlohmann::json& step) {
    // Empty covers several rejections: not an object, no known kind, two kinds at once, or a stray
    // key. {"touchTap": "A", "finger": 1} has the two keys it is allowed; the same finger beside
    // "tap" makes two where one is allowed, and the step is refused.
    if (!step.is_object()) return {};
    std::string kind;
    for (const char* k : STEP_KINDS) {
        if (!step.contains(k)) continue;
        if (!kind.empty()) return {};
        kind = k;
    }
    bool takesFinger = false;
    for (const char* k : FINGER_STEPS) takesFinger = takesFinger || kind == k;
    const std::size_t keys = takesFinger && step.contains("finger") ? 2 : 1;
    return step.size() == keys ? kind : std::string();
}

// A float such as 1.0 is refused even though it is whole, and 2147483648 is refused because it
// would not fit the int stored in the step.
bool isFinger(const nlohmann::json& v) {
    return v.is_number_integer() && v.get<long long>() >= 0 &&
           v.get<long long>() <= std::numeric_limits<int>::max();
}

std::string describeStep(std::size_t index, const nlohmann::json& step) {
    return "Script step " + std::to_string(index + 1) + " (" + step.dump() + ")";
}

Vec2 pairOf(const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw std::runtime_error("a point is [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

ScriptDriver::ScriptDriver(EventPump& pump, const nlohmann::json& script) : pump_(pump) {
    if (!script.is_array()) throw std::invalid_argument("A script is a JSON list of steps");
    for (std::size_t i = 0; i < script.size(); ++i) {
        const nlohmann::json& step = script[i];
        const std::string kind = kindOf(step);
        if (kind.empty()) throw std::invalid_argument(describeStep(i, step) + ": not a step");
        // touchCancel names its finger directly; the others default to finger 0, so steps that use
        // no finger pass the check too.
        const nlohmann::json finger = kind == "touchCancel"     ? step[kind]
                                      : step.contains("finger") ? step["finger"]
                                                                : nlohmann::json(0);
        if (!isFinger(finger))
            throw std::invalid_argument(describeStep(i, step) +
                                        ": a finger is a whole number from 0");
        if ((step.contains("wait") || step.contains("hold")) && !step.begin()->is_number())
            throw std::invalid_argument(describeStep(i, step) + ": needs seconds");
        for (const char* pathStep : {"waitFor", "waitGone", "screenshot"})
            if (step.contains(pathStep) && !step[pathStep].is_string())
                throw std::invalid_argument(describeStep(i, step) + ": needs a path");
        // Key names are proved here, which is what lets input dereference keyByName without a
        // test.
        for (const char* keyStep : {"key", "keyDown", "keyUp"})
            if (step.contains(keyStep) && (!step[keyStep].is_string() || !keyByName(step[keyStep])))
                throw std::invalid_argument(describeStep(i, step) + ": no such key");
        steps_.push_back({step, kind, finger.get<int>()});
    }
}

nlohmann::json ScriptDriver::readScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::invalid_argument("Cannot read the script " + path);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::invalid_argument("The script " + path + " is not valid JSON: " + e.what());
    }
}

// Compares whole names with case, and just among namedKeys: a key whose name comes from SDL is not
// found.
std::optional<KeyCode> ScriptDriver::keyByName(const std::string& name) {
    for (KeyCode k : namedKeys())
        if (keyName(k) == name) return k;
    return std::nullopt;
}

// Targets that need no camera are settled first: a screen point and a UI element work without one,
// while a world point or other object throws. Throwing is the way to fail here, since input turns
// it into a failed step.
Vec2 ScriptDriver::screenPointOf(const nlohmann::json& target) {
    if (target.is_object() && target.contains("screen")) return pairOf(target["screen"]);
    const Object* object = nullptr;
    if (target.is_string()) {
        object = Engine::current().findObject(target.get<std::string>());
        if (!object) throw std::runtime_error("no active object at that path");
        // A UI element is placed by its rectangle; its object's position is not used.
        if (const auto* rect = object->getComponent<ui::RectTransform>())
            return rect->screenRect().center();
    }
    const Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("there is no main camera");
    if (target.is_object() && target.contains("world"))
        return camera->worldToScreenPoint(pairOf(target["world"])).xy();
    if (!object)
        throw std::runtime_error("a target is a path, {\"screen\": ...} or {\"world\": ...}");
    Vec3 at = object->transform().position();
    // Aims at the collider's centre if it has bounds, since the object's own position may lie
    // outside the shape that is hit-tested.
    if (const auto* collider = object->getComponent<Collider2D>())
        if (auto bounds = collider->bounds()) at = Vec3(bounds->center());
    return camera->worldToScreenPoint(at).xy();
}

void ScriptDriver::fail(const std::string& message) {
    log::error(message);
    failed_ = true;
    // Moves past the last step so that nothing more of the script runs; releases already in
    // pendingUp_ still go out at the next call.
    next_ = steps_.size();
}

std::vector<ScriptDriver::Finger>::iterator ScriptDriver::fingerDown(int id) {
    return std::find_if(fingers_.begin(), fingers_.end(),
                        [id](const Finger& f) { return f.id == id; });
}

void ScriptDriver::runFingerStep(const Step& step) {
    const int id = step.finger;
    auto finger = fingerDown(id);
    const bool down = finger != fingers_.end();
    const std::string name = "finger " + std::to_string(id);
    if ((step.kind == "touchTap" || step.kind == "touchDown") && down)
        throw std::runtime_error(name + " is already down");
    if (step.kind != "touchTap" && step.kind != "touchDown" && !down)
        throw std::runtime_error(name + " is not down");
    if (step.kind == "touchCancel") {
        // A cancel has no target, so it reports the finger's last known position, which touchDown
        // and touchMove keep in fingers_.
        pump_.inject(InputEvent::touchCancel(id, finger->at));
        fingers_.erase(finger);
        return;
    }
    const Vec2 at = screenPointOf(step.json[step.kind]);
    if (step.kind == "touchTap") {
        pump_.inject(InputEvent::touchDown(id, at));
        // A tapped finger is not entered in fingers_: its release is queued and sent before the
        // next step can run.
        pendingUp_.push_back(InputEvent::touchUp(id, at));
    } else if (step.kind == "touchDown") {
        pump_.inject(InputEvent::touchDown(id, at));
        fingers_.push_back({id, at});
    } else if (step.kind == "touchMove") {
        pump_.inject(InputEvent::touchMove(id, at));
        finger->at = at;
    } else {
        pump_.inject(InputEvent::touchUp(id, at));
        fingers_.erase(finger);
    }
}

void ScriptDriver::input(Engine& engine) {
    // Sent before any new step, so a tap or key lasts from one call to the next, and a following
    // tap gets its down after this up.
    for (InputEvent& e : pendingUp_) pump_.inject(std::move(e));
    pendingUp_.clear();
    const double now = engine.time().time;
    while (next_ < steps_.size()) {
        if (waitUntil_ >= 0) {
            // The margin absorbs rounding in the clock: a deadline of 1.5 is met at 1.4999995 and
            // does not cost another frame.
            if (now + 1e-6 < waitUntil_) return;
            waitUntil_ = -1;
            ++next_;
            continue;
        }
        const Step& step = steps_[next_];
        const std::string& kind = step.kind;
        const nlohmann::json& arg = step.json[kind];
        try {
            if (kind == "wait" || kind == "hold") {
                // next_ stays on this step until the deadline passes. Looping at once lets a wait
                // of 0 finish in the same frame.
                waitUntil_ = now + arg.get<double>();
                continue;
            }
            if (kind == "waitFor" || kind == "waitGone") {
                const bool present = engine.findObject(arg.get<std::string>()) != nullptr;
                // waitFor goes on when the object is present, waitGone when it is absent;
                // otherwise the same step is tried again next frame.
                if (present != (kind == "waitFor")) return;
                ++next_;
                continue;
            }
            if (kind == "screenshot") {
                if (!screenshot_) throw std::runtime_error("this run takes no screenshots");
                screenshot_(arg.get<std::string>());
                ++next_;
                continue;
            }
            if (kind == "key") {
                const int k = static_cast<int>(*keyByName(arg));
                pump_.inject(InputEvent::keyDown(k));
                pendingUp_.push_back(InputEvent::keyUp(k));
            } else if (kind == "keyDown") {
                pump_.inject(InputEvent::keyDown(static_cast<int>(*keyByName(arg))));
            } else if (kind == "keyUp") {
                pump_.inject(InputEvent::keyUp(static_cast<int>(*keyByName(arg))));
            } else if (kind.starts_with("touch")) {
                runFingerStep(step);
            } else {
                const Vec2 at = screenPointOf(arg);
                if (kind == "tap") {
                    pump_.inject(InputEvent::pointerMove(at));
                    pump_.inject(InputEvent::pointerDown(at));
                    pendingUp_.push_back(InputEvent::pointerUp(at));
                } else if (kind == "press") {
                    pump_.inject(InputEvent::pointerMove(at));
                    pump_.inject(InputEvent::pointerDown(at));
                } else if (kind == "move") {
                    pump_.inject(InputEvent::pointerMove(at));
                } else {
                    pump_.inject(InputEvent::pointerUp(at));
                }
            }
        } catch (const std::exception& e) {
            fail(describeStep(next_, step.json) + ": " + e.what());
            return;
        }
        ++next_;
        // One pointer or key step per frame, as a hand would.
        return;
    }
}

}  // namespace eng
