/*
 * Turns SDL's events into InputEvents and hands them to listeners once per frame. input() first
 * drains SDL's queue, where translate(), translateFinger() and cancelFingers() inject into queue_,
 * and then delivers everything queued, including what others injected. deliver() sends touches to
 * `touched` and the rest to `received`; a touch that holds the pointer reaches both. Two states
 * decide who drives the pointer: pointerFinger_, the current holder, and mouseButtons_, the mouse
 * buttons whose press was delivered. Both change at delivery, not when SDL is read, so injected
 * events follow the same rules.
 */
#include "engine/platform/event_pump.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"

namespace eng {
namespace {

// SDL numbers mouse buttons from 1, so this is bit 1, the value 2, the same bit that buttonBit()
// gives for the left button.
constexpr std::uint32_t primaryButton = 1u << SDL_BUTTON_LEFT;

// A number outside 0 to 31 gives 0, since shifting by it would be undefined. Such a button is
// never recorded as held.
std::uint32_t buttonBit(int button) {
    return button >= 0 && button < 32 ? 1u << button : 0;
}

bool deviceListed(SDL_TouchID device) {
    for (int i = 0, n = SDL_GetNumTouchDevices(); i < n; ++i)
        if (SDL_GetTouchDevice(i) == device) return true;
    return false;
}

// Window events after which the book no longer sees the fingers on it.
bool losesFingers(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
           e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED;
}

}  // namespace

// SDL counts the starts of a subsystem, so the destructor's matching quit doesn't stop events for
// others who started them. The flag makes only pumps created here do that quit.
std::unique_ptr<EventPump> EventPump::readingSdlQueue() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot read SDL's events: ") + SDL_GetError());
    auto pump = std::make_unique<EventPump>();
    pump->readsSdlQueue_ = true;
    return pump;
}

EventPump::~EventPump() {
    if (readsSdlQueue_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void EventPump::input(Engine& engine) {
    if (window_ || readsSdlQueue_) readSdlEvents(engine);
    // Listeners may inject more; those wait for the next frame.
    delivering_.swap(queue_);
    // Loops over delivering_, which inject() never touches; a listener that injects would
    // otherwise grow the vector being walked.
    for (const InputEvent& e : delivering_) deliver(e);
    delivering_.clear();
}

void EventPump::readSdlEvents(Engine& engine) {
    SDL_Event e;
    // Empties SDL's queue in the order of arrival, so a finger cancelled by a focus loss is gone
    // before later events about it are looked up.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            engine.quit();
        } else if (losesFingers(e)) {
            cancelFingers(false);
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Without a window there is no size to read, so the event is passed over.
            if (!window_) continue;
            const platform::ScreenSize size = window_->size();
            platform::setScreenSize(size);
            resized.raise(size.width, size.height);
        } else if (window_ && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
            // Holding F11 down repeats the key; only the first press toggles, or the window would
            // flip back and forth.
            if (e.key.repeat == 0) window_->toggleFullScreen();
        } else {
            translate(e);
        }
    }
    // Runs after the queue is empty, so a lift SDL did report ends its finger normally, and only
    // fingers left without one are cancelled.
    cancelFingers(true);
}

void EventPump::translate(const SDL_Event& e) {
    const platform::ScreenSize screen = platform::screenSize();
    const float height = static_cast<float>(screen.height);
    // The mouse is placed in the window's points and the screen counts the renderer's pixels,
    // more of them on a high-density screen.
    float scale = 1;
    if (window_) {
        const platform::ScreenSize points = window_->size();
        if (points.width > 0 && screen.width > 0)
            scale = static_cast<float>(screen.width) / static_cast<float>(points.width);
    }
    // SDL counts y down from the top and the book up from the bottom. With a window 800 points
    // wide and a screen of 1600 by 1200 pixels, scale is 2 and the point (100, 50) becomes (200,
    // 1100).
    auto at = [height, scale](int x, int y) {
        return Vec2{scale * static_cast<float>(x), height - scale * static_cast<float>(y)};
    };
    switch (e.type) {
        // Mouse events SDL makes from touches: the touches themselves are read below.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                inject(InputEvent::pointerDown(at(e.button.x, e.button.y), e.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                inject(InputEvent::pointerUp(at(e.button.x, e.button.y), e.button.button));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                inject(InputEvent::pointerMove(at(e.motion.x, e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            translateFinger(e.tfinger);
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat == 0) inject(InputEvent::keyDown(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            inject(InputEvent::keyUp(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            inject(InputEvent::typed(e.text.text));
            break;
        default:
            break;
    }
}

void EventPump::translateFinger(const SDL_TouchFingerEvent& f) {
    // Touches SDL makes from the mouse: the mouse is read as the mouse.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    const platform::ScreenSize screen = platform::screenSize();
    // Finger positions are fractions of the window, so they need no point-to-pixel scale. On a
    // screen 1000 pixels high, y = 0.25 from the top becomes 750 from the bottom.
    const Vec2 at{f.x * static_cast<float>(screen.width),
                  (1 - f.y) * static_cast<float>(screen.height)};
    // SDL's finger id is matched together with its device, as two devices may use the same id.
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&f](const Finger& k) {
        return k.device == f.touchId && k.sdlId == f.fingerId;
    });
    if (f.type == SDL_FINGERDOWN) {
        // A second down for a finger already held is ignored, so one finger never takes two
        // numbers.
        if (it != fingers_.end()) return;
        const int number = freeFingerNumber();
        fingers_.push_back({f.touchId, f.fingerId, number, deviceListed(f.touchId), at});
        inject(InputEvent::touchDown(number, at));
        return;
    }
    // A finger cancelled before, or down before the pump was there.
    if (it == fingers_.end()) return;
    it->at = at;
    if (f.type == SDL_FINGERMOTION) {
        inject(InputEvent::touchMove(it->number, at));
    } else {
        inject(InputEvent::touchUp(it->number, at));
        fingers_.erase(it);
    }
}

// With fingers 0 and 2 down, the next one gets 1; with none down, it gets 0.
int EventPump::freeFingerNumber() const {
    int n = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [n](const Finger& f) { return f.number == n; }))
        ++n;
    return n;
}

// With false, every finger is cancelled. With true, only those whose device was listed at their
// down and no longer is; a device that SDL never listed can't count as lost. Each cancel carries
// the finger's last known place.
void EventPump::cancelFingers(bool onlyOfLostDevices) {
    std::erase_if(fingers_, [&](const Finger& f) {
        const bool deviceLost = f.deviceListed && !deviceListed(f.device);
        if (onlyOfLostDevices && !deviceLost) return false;
        inject(InputEvent::touchCancel(f.number, f.at));
        return true;
    });
}

void EventPump::deliver(const InputEvent& e) {
    // Touches are tested first because their type is also that of a pointer event; the pointer
    // test alone can't tell them from the mouse.
    if (e.isTouch()) {
        touched.raise(e);
        deliverPointerOfTouch(e);
    } else if (e.isPointer()) {
        deliverMouse(e);
    } else {
        received.raise(e);
    }
}

// Takes a copy because the position may be rewritten. While a touch holds the pointer, only the
// release of a button recorded as held passes, moved to the pointer's place so that the pointer
// doesn't jump to the mouse.
void EventPump::deliverMouse(InputEvent e) {
    const std::uint32_t bit = buttonBit(e.button);
    if (pointerFinger_ != mouseFinger) {
        if (e.type != InputEventType::PointerUp || !(mouseButtons_ & bit)) return;
        e.position = pointer_;
    }
    if (e.type == InputEventType::PointerDown) mouseButtons_ |= bit;
    if (e.type == InputEventType::PointerUp) mouseButtons_ &= ~bit;
    raisePointer(e);
}

void EventPump::deliverPointerOfTouch(const InputEvent& e) {
    if (e.touch == TouchAction::Down) {
        // Only the primary button keeps a touch from taking the pointer. With just the right
        // button held, the touch takes it, and the later right release still gets through
        // deliverMouse().
        if (pointerFinger_ != mouseFinger || (mouseButtons_ & primaryButton)) return;
        pointerFinger_ = e.finger;
    } else if (e.finger != pointerFinger_) {
        return;
    }
    // A touch event's type is already the pointer event of the same act.
    InputEvent pointer = e;
    pointer.touch = TouchAction::None;
    if (e.touch == TouchAction::Cancel) pointer.position = offScreen;
    // Gives the pointer back to the mouse. Other fingers still down don't inherit it, because it
    // is taken only at a touch's down.
    if (e.type == InputEventType::PointerUp) pointerFinger_ = mouseFinger;
    raisePointer(pointer);
}

void EventPump::raisePointer(const InputEvent& e) {
    // Set before the listeners run, so pointerPosition() agrees with the event they are handling.
    pointer_ = e.position;
    received.raise(e);
}

}  // namespace eng
