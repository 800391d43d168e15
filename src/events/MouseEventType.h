/*
 * Names the pointer events and pairs each value with its text in one table. The table repeats the
 * enumerators by hand, so a new one has to be added in both places.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace TavroUtils::Events {

enum class MouseEventType {
    CLICK = 0,
    DOUBLE_CLICK = 1,
    OVER = 2,
    ENTER = 3,
    DOWN = 4,
    PRESSED = 5,
    UP = 6,
    EXIT = 7
};

constexpr auto enumEntries(MouseEventType) {
    using P = std::pair<std::string_view, MouseEventType>;
    return std::array{
        P{"CLICK", MouseEventType::CLICK}, P{"DOUBLE_CLICK", MouseEventType::DOUBLE_CLICK},
        P{"OVER", MouseEventType::OVER},   P{"ENTER", MouseEventType::ENTER},
        P{"DOWN", MouseEventType::DOWN},   P{"PRESSED", MouseEventType::PRESSED},
        P{"UP", MouseEventType::UP},       P{"EXIT", MouseEventType::EXIT}};
}

}  // namespace TavroUtils::Events
