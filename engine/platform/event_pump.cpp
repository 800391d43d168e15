#include "engine/platform/event_pump.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"

namespace eng {

void EventPump::input(Engine& engine) {
    if (window_) readWindowEvents(engine);
    // Listeners may inject more; those wait for the next frame.
    delivering_.swap(queue_);
    for (const InputEvent& e : delivering_) {
        if (e.type == InputEventType::PointerDown || e.type == InputEventType::PointerMove ||
            e.type == InputEventType::PointerUp)
            pointer_ = e.position;
        received.raise(e);
    }
    delivering_.clear();
}

void EventPump::readWindowEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            engine.quit();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            const platform::ScreenSize size = window_->size();
            platform::setScreenSize(size);
            resized.raise(size.width, size.height);
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
            if (e.key.repeat == 0) window_->toggleFullScreen();
        } else {
            translate(e);
        }
    }
}

void EventPump::translate(const SDL_Event& e) {
    const float height = static_cast<float>(platform::screenSize().height);
    auto at = [height](int x, int y) {
        return Vec2{static_cast<float>(x), height - static_cast<float>(y)};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            inject(InputEvent::pointerDown(at(e.button.x, e.button.y), e.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            inject(InputEvent::pointerUp(at(e.button.x, e.button.y), e.button.button));
            break;
        case SDL_MOUSEMOTION:
            inject(InputEvent::pointerMove(at(e.motion.x, e.motion.y)));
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

}  // namespace eng
