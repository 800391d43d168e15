#pragma once
// The one place where window events are read. At the input phase of each frame the pump
// reads the window's events (when there is a window), handles the window's own (close,
// resize, F11), and delivers every pointer and key event, with the events injected since
// the last frame, to its listeners in order. Tests and scripted drivers call inject().

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/platform/input_event.h"

union SDL_Event;

namespace eng {

class Window;

// Tracked, so listeners can tell whether it is still there.
class EventPump : public System, public Tracked {
public:
    // Without a window only injected events are delivered.
    explicit EventPump(Window* window = nullptr) : window_(window) {}

    // Queues an event for the next input phase.
    void inject(InputEvent event) { queue_.push_back(std::move(event)); }

    // Every delivered pointer and key event.
    Event<void(const InputEvent&)> received;
    // The screen's new size in pixels, after the window was resized.
    Event<void(int, int)> resized;

    // Where the pointer was last seen, in screen pixels (origin bottom-left).
    Vec2 pointerPosition() const { return pointer_; }

    void input(Engine& engine) override;

private:
    void readWindowEvents(Engine& engine);
    void translate(const SDL_Event& e);

    Window* window_;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> delivering_;
    Vec2 pointer_;
};

}  // namespace eng
