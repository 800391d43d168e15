#pragma once
// Events put on SDL's real queue, as a touch screen, a mouse and a window put them there,
// for a pump made with eng::EventPump::readingSdlQueue(). Points are screen pixels from the
// bottom-left corner, as the engine counts them; fingers are normalised to the screen as
// SDL gives them.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/platform/screen.h"

namespace tavro_test {

// The touch screen the tests' fingers are on.
inline constexpr SDL_TouchID touchScreen = 7;

inline void pushFinger(Uint32 type, SDL_FingerID finger, eng::Vec2 at,
                       SDL_TouchID device = touchScreen) {
    const eng::platform::ScreenSize screen = eng::platform::screenSize();
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x / static_cast<float>(screen.width);
    e.tfinger.y = 1 - at.y / static_cast<float>(screen.height);
    e.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
inline void fingerDown(SDL_FingerID finger, eng::Vec2 at) {
    pushFinger(SDL_FINGERDOWN, finger, at);
}
inline void fingerMove(SDL_FingerID finger, eng::Vec2 at) {
    pushFinger(SDL_FINGERMOTION, finger, at);
}
inline void fingerUp(SDL_FingerID finger, eng::Vec2 at) {
    pushFinger(SDL_FINGERUP, finger, at);
}

// A mouse button; `which` is SDL_TOUCH_MOUSEID for the ones SDL makes from touches.
inline void pushMouseButton(Uint32 type, eng::Vec2 at, Uint32 which = 0,
                            Uint8 button = SDL_BUTTON_LEFT) {
    const eng::platform::ScreenSize screen = eng::platform::screenSize();
    SDL_Event e{};
    e.button.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(at.x);
    e.button.y = screen.height - static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

inline void pushMouseMotion(eng::Vec2 at, Uint32 which = 0) {
    const eng::platform::ScreenSize screen = eng::platform::screenSize();
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = static_cast<int>(at.x);
    e.motion.y = screen.height - static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

inline void pushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace tavro_test
