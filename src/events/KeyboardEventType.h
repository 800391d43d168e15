/*
 * Defines the key event types and a compile-time table pairing each with its text; a new type
 * needs an entry in both.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace TavroUtils::Events {

enum class KeyboardEventType { UP = 0, DOWN = 1, PRESSED = 2 };

constexpr auto enumEntries(KeyboardEventType) {
    using P = std::pair<std::string_view, KeyboardEventType>;
    return std::array{P{"UP", KeyboardEventType::UP}, P{"DOWN", KeyboardEventType::DOWN},
                      P{"PRESSED", KeyboardEventType::PRESSED}};
}

}  // namespace TavroUtils::Events
