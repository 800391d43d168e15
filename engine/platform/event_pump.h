#pragma once
// The one place where window events are read. At the input phase of each frame the pump
// reads SDL's events (when there is a window, or when it was made to read SDL's queue),
// handles the window's own (close, resize, F11), and delivers every pointer, key and touch
// event, with the events injected since the last frame, to its listeners in order. Tests
// and scripted drivers call inject().
//
// Touches. SDL's finger events become touch events, each finger numbered from its down to
// its lift with the lowest number then free. SDL gives no cancel of its own (a phone's
// cancel arrives as a lift), so the pump cancels every finger when the window loses focus,
// is hidden or minimised, or the app goes to the background, and a finger whose touch
// device SDL no longer lists; what SDL says later of a cancelled finger is dropped.
//
// The pointer. The mouse drives it, and so does a touch that goes down while neither the
// mouse's primary button nor another touch holds it: that touch's down, moves and lift are
// delivered to `received` too, as primary pointer events carrying its finger, so whatever
// listens to the pointer works under a finger as under the mouse, once per tap. Its cancel
// lets the pointer go at `offScreen`, where nothing takes the release for a click. While a
// touch holds the pointer the mouse's moves and presses are dropped, and the mouse's
// releases of buttons it held are delivered where the pointer is. SDL's own imitations,
// mouse events made from touches and touches made from the mouse, are dropped: each act
// of a hand arrives once.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/platform/input_event.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace eng {

class Window;

// Tracked, so listeners can tell whether it is still there.
class EventPump : public System, public Tracked {
public:
    // Without a window only injected events are delivered.
    explicit EventPump(Window* window = nullptr) : window_(window) {}
    // A pump without a window that reads SDL's event queue all the same (events pushed
    // with SDL_PushEvent), SDL's event part started for as long as it lives. Throws
    // std::runtime_error when SDL cannot start it.
    static std::unique_ptr<EventPump> readingSdlQueue();
    ~EventPump() override;

    // Queues an event for the next input phase.
    void inject(InputEvent event) { queue_.push_back(std::move(event)); }

    // Every delivered pointer and key event, the pointer events of the touch that holds the
    // pointer among them.
    Event<void(const InputEvent&)> received;
    // Every delivered touch event.
    Event<void(const InputEvent&)> touched;
    // The screen's new size in pixels, after the window was resized.
    Event<void(int, int)> resized;

    // Where the pointer was last seen, in screen pixels (origin bottom-left).
    Vec2 pointerPosition() const { return pointer_; }

    // Where a cancelled touch lets the pointer go: outside any screen.
    static constexpr Vec2 offScreen{-10000, -10000};

    void input(Engine& engine) override;

private:
    // A finger SDL reports, under the number the book knows it by.
    struct Finger {
        std::int64_t device;
        std::int64_t sdlId;
        int number;
        bool deviceListed;  // whether SDL listed its device when it went down
        Vec2 at;
    };

    void readSdlEvents(Engine& engine);
    void translate(const SDL_Event& e);
    void translateFinger(const SDL_TouchFingerEvent& f);
    int freeFingerNumber() const;
    void cancelFingers(bool onlyOfLostDevices);
    void deliver(const InputEvent& e);
    void deliverMouse(InputEvent e);
    void deliverPointerOfTouch(const InputEvent& e);
    void raisePointer(const InputEvent& e);

    Window* window_;
    bool readsSdlQueue_ = false;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> delivering_;
    std::vector<Finger> fingers_;
    Vec2 pointer_;
    int pointerFinger_ = mouseFinger;  // the touch holding the pointer, or the mouse
    std::uint32_t mouseButtons_ = 0;   // a bit for each mouse button held
};

}  // namespace eng
