#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/event_pump.h"

namespace eng {
namespace {

// The window's buttons (1 left, 2 middle, 3 right) as the book counts them.
int bookButton(int sdlButton) {
    switch (sdlButton) {
        case 1:
            return 0;
        case 3:
            return 1;
        case 2:
            return 2;
        default:
            return -1;
    }
}

bool contains(const std::vector<KeyCode>& keys, KeyCode k) {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

}  // namespace

Input& Input::of(Engine& engine) {
    if (Input* input = engine.system<Input>()) return *input;
    EventPump* pump = engine.system<EventPump>();
    if (!pump) pump = &engine.addSystem(std::make_unique<EventPump>());
    return engine.addSystem(std::make_unique<Input>(*pump));
}

Input::Input(EventPump& pump) {
    // The pump delivers before this system's own input phase runs (it was added first).
    pump.received.add([this](const InputEvent& e) { pending_.push_back(e); });
}

void Input::input(Engine&) {
    keysDown_.clear();
    keysUp_.clear();
    std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
    std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
    // Touches that ended last frame are gone; the others stand still until they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    for (const InputEvent& e : pending_) apply(e);
    // Swapped, not copied: both keep their capacity, so a frame allocates nothing.
    std::swap(frame_, pending_);
    pending_.clear();
}

InputBlock Input::block(std::string reason) {
    const std::uint64_t id = blocks_->nextId++;
    blocks_->held.push_back({id, std::move(reason)});
    return InputBlock(blocks_, id);
}

std::vector<std::string> Input::blockReasons() const {
    std::vector<std::string> reasons;
    for (const InputBlockList::Entry& e : blocks_->held) reasons.push_back(e.reason);
    return reasons;
}

void Input::apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown: {
            const auto k = static_cast<KeyCode>(e.key);
            if (!contains(keysHeld_, k)) {
                keysHeld_.push_back(k);
                keysDown_.push_back(k);
            }
            break;
        }
        case InputEventType::KeyUp: {
            const auto k = static_cast<KeyCode>(e.key);
            if (contains(keysHeld_, k)) {
                std::erase(keysHeld_, k);
                keysUp_.push_back(k);
            }
            break;
        }
        case InputEventType::PointerDown: {
            pointer_ = e.position;
            const int b = bookButton(e.button);
            if (b < 0) break;
            buttonDown_[b] = buttonHeld_[b] = true;
            if (b == 0) touches_.assign(1, Touch{0, e.position, TouchPhase::Began});
            break;
        }
        case InputEventType::PointerMove:
            pointer_ = e.position;
            if (buttonHeld_[0] && !touches_.empty()) {
                touches_[0].position = e.position;
                if (touches_[0].phase != TouchPhase::Began) touches_[0].phase = TouchPhase::Moved;
            }
            break;
        case InputEventType::PointerUp: {
            pointer_ = e.position;
            const int b = bookButton(e.button);
            if (b < 0) break;
            buttonUp_[b] = true;
            buttonHeld_[b] = false;
            if (b == 0 && !touches_.empty()) {
                touches_[0].position = e.position;
                touches_[0].phase = TouchPhase::Ended;
            }
            break;
        }
        case InputEventType::Text:
            break;
    }
}

bool Input::keyDown(KeyCode k) const {
    return contains(keysDown_, k);
}
bool Input::keyUp(KeyCode k) const {
    return contains(keysUp_, k);
}
bool Input::key(KeyCode k) const {
    return contains(keysHeld_, k);
}

}  // namespace eng
