#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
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

bool over(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
}

// What a finger (or the mouse, as `mouseFinger`) did, on the list of touches.
void applyTouch(std::vector<Touch>& touches, TouchAction action, int finger, Vec2 at) {
    if (action == TouchAction::Down) {
        // A finger down again in the same frame starts a new touch in place of the old.
        std::erase_if(touches, [finger](const Touch& t) { return t.fingerId == finger; });
        touches.push_back(Touch{finger, at, TouchPhase::Began});
        return;
    }
    auto it = std::find_if(touches.begin(), touches.end(),
                           [finger](const Touch& t) { return t.fingerId == finger && !over(t); });
    if (it == touches.end()) return;
    it->position = at;
    if (action == TouchAction::Move) {
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else {
        it->phase = action == TouchAction::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
    }
}

}  // namespace

Input& Input::of(Engine& engine) {
    if (Input* input = engine.system<Input>()) return *input;
    EventPump* pump = engine.system<EventPump>();
    if (!pump) pump = &engine.addSystem(std::make_unique<EventPump>());
    return engine.addSystem(std::make_unique<Input>(*pump));
}

Input::Input(EventPump& pump) {
    // Room for a busy frame's events from the start, so the first taps allocate nothing.
    pending_.reserve(32);
    frame_.reserve(32);
    touches_.reserve(10);
    // The pump delivers before this system's own input phase runs (it was added first),
    // pointer and touch events in the order they happened.
    pump.received.add([this](const InputEvent& e) { pending_.push_back(e); });
    pump.touched.add([this](const InputEvent& e) { pending_.push_back(e); });
}

void Input::input(Engine&) {
    keysDown_.clear();
    keysUp_.clear();
    std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
    std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
    // Touches that ended last frame are gone; the others stand still until they move.
    std::erase_if(touches_, over);
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    for (const InputEvent& e : pending_) apply(e);
    // Swapped, not copied: both keep their capacity, so a frame allocates nothing.
    std::swap(frame_, pending_);
    pending_.clear();
}

InputBlock Input::block(std::string reason, Holding holding) {
    const std::uint64_t id = blocks_->nextId++;
    blocks_->held.push_back({id, std::move(reason), holding == Holding::PointerAndKeys, {}});
    // A press belongs to the screen it was made on: the one taking over within this frame
    // (a scene loaded on Escape) must not see it too.
    if (holding == Holding::PointerAndKeys) keysDown_.clear();
    return InputBlock(blocks_, id);
}

InputBlock Input::blockAllBut(std::string reason, Object& spared) {
    const std::uint64_t id = blocks_->nextId++;
    blocks_->held.push_back({id, std::move(reason), false, Ref<Object>(spared)});
    return InputBlock(blocks_, id);
}

bool Input::blocks(const Object& target) const {
    return std::any_of(blocks_->held.begin(), blocks_->held.end(), [&](const auto& e) {
        const Object* spared = e.spared.get();
        return !spared || (&target != spared && !target.isChildOf(*spared));
    });
}

bool Input::keysBlocked() const {
    return std::any_of(blocks_->held.begin(), blocks_->held.end(),
                       [](const InputBlockList::Entry& e) { return e.keys; });
}

std::vector<std::string> Input::blockReasons() const {
    std::vector<std::string> reasons;
    for (const InputBlockList::Entry& e : blocks_->held) reasons.push_back(e.reason);
    return reasons;
}

void Input::apply(const InputEvent& e) {
    if (e.isTouch()) {
        applyTouch(touches_, e.touch, e.finger, e.position);
        return;
    }
    // The touch that holds the pointer has its own events: only the mouse has a touch
    // made from its pointer events.
    const bool mouse = e.finger == mouseFinger;
    switch (e.type) {
        case InputEventType::KeyDown: {
            const auto k = static_cast<KeyCode>(e.key);
            if (keysBlocked()) break;  // pressed while no one may take it: never pressed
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
            if (b == 0 && mouse) applyTouch(touches_, TouchAction::Down, mouseFinger, e.position);
            break;
        }
        case InputEventType::PointerMove:
            pointer_ = e.position;
            if (buttonHeld_[0] && mouse)
                applyTouch(touches_, TouchAction::Move, mouseFinger, e.position);
            break;
        case InputEventType::PointerUp: {
            pointer_ = e.position;
            const int b = bookButton(e.button);
            if (b < 0) break;
            buttonUp_[b] = true;
            buttonHeld_[b] = false;
            if (b == 0 && mouse) applyTouch(touches_, TouchAction::Up, mouseFinger, e.position);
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
