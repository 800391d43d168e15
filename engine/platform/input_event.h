#pragma once
// One pointer or keyboard event, as the window delivers it and as tests and scripted
// drivers inject it. Positions are screen pixels with the origin at the bottom-left
// corner and y pointing up, the convention cameras and the UI use.

#include <string>

#include "engine/core/math.h"

namespace eng {

enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;
    int button = 1;    // 1 primary, 2 middle, 3 secondary
    int key = 0;       // an SDL key code (SDLK_...)
    std::string text;  // UTF-8, for Text

    static InputEvent pointerDown(Vec2 p, int button = 1) {
        return {InputEventType::PointerDown, p, button, 0, {}};
    }
    static InputEvent pointerMove(Vec2 p) { return {InputEventType::PointerMove, p, 1, 0, {}}; }
    static InputEvent pointerUp(Vec2 p, int button = 1) {
        return {InputEventType::PointerUp, p, button, 0, {}};
    }
    static InputEvent keyDown(int key) { return {InputEventType::KeyDown, {}, 1, key, {}}; }
    static InputEvent keyUp(int key) { return {InputEventType::KeyUp, {}, 1, key, {}}; }
    static InputEvent typed(std::string utf8) {
        return {InputEventType::Text, {}, 1, 0, std::move(utf8)};
    }
};

}  // namespace eng
