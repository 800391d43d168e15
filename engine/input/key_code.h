#pragma once
// Keys by their key code: the values are SDL's key codes, so every key SDL reports has
// one; the common keys carry the names the games use (LeftArrow, A, Escape, Return, ...).

#include <cstdint>
#include <span>
#include <string>

namespace eng {

enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    // SDL's codes for keys without a character: the scancode with bit 30 set.
    F1 = (1 << 30) | 58,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Insert = (1 << 30) | 73,
    Home,
    PageUp,
    End = (1 << 30) | 77,
    PageDown,
    RightArrow,
    LeftArrow,
    DownArrow,
    UpArrow,
    Keypad0 = (1 << 30) | 98,
    Keypad1 = (1 << 30) | 89,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadEnter = (1 << 30) | 88,
    LeftControl = (1 << 30) | 224,
    LeftShift,
    LeftAlt,
    LeftCommand,
    RightControl,
    RightShift,
    RightAlt,
    RightCommand,
};

// The named keys, in the order of their numeric values.
std::span<const KeyCode> namedKeys();
// "LeftArrow", "A", ...; SDL's name, or the number, for keys without one of ours.
std::string keyName(KeyCode key);

}  // namespace eng
