#pragma once
// One pointer, keyboard or touch event, as the window delivers it and as tests and scripted
// drivers inject it. Positions are screen pixels with the origin at the bottom-left
// corner and y pointing up, the convention cameras and the UI use.
//
// A touch event tells what one finger did (`touch` is not None); its `type` is the pointer
// event the same act would be (a finger going down is a PointerDown, a cancel a PointerUp),
// and `finger` names the finger for as long as it is down. Fingers are counted from 0; the
// mouse's events carry `mouseFinger`.

#include <string>

#include "engine/core/math.h"

namespace eng {

enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };

// A finger went down, moved, was lifted, or was taken away from the book (the window lost
// focus, the touch device went away): a cancelled touch is no tap.
enum class TouchAction { None, Down, Move, Up, Cancel };

inline constexpr int mouseFinger = -1;

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;
    int button = 1;    // 1 primary, 2 middle, 3 secondary
    int key = 0;       // an SDL key code (SDLK_...)
    std::string text;  // UTF-8, for Text
    TouchAction touch = TouchAction::None;
    int finger = mouseFinger;

    bool isTouch() const { return touch != TouchAction::None; }
    // A press, move or release (of the mouse or of a finger).
    bool isPointer() const {
        return type == InputEventType::PointerDown || type == InputEventType::PointerMove ||
               type == InputEventType::PointerUp;
    }

    static InputEvent pointerDown(Vec2 p, int button = 1) {
        return {InputEventType::PointerDown, p, button, 0, {}, TouchAction::None, mouseFinger};
    }
    static InputEvent pointerMove(Vec2 p) {
        return {InputEventType::PointerMove, p, 1, 0, {}, TouchAction::None, mouseFinger};
    }
    static InputEvent pointerUp(Vec2 p, int button = 1) {
        return {InputEventType::PointerUp, p, button, 0, {}, TouchAction::None, mouseFinger};
    }
    static InputEvent keyDown(int key) {
        return {InputEventType::KeyDown, {}, 1, key, {}, TouchAction::None, mouseFinger};
    }
    static InputEvent keyUp(int key) {
        return {InputEventType::KeyUp, {}, 1, key, {}, TouchAction::None, mouseFinger};
    }
    static InputEvent typed(std::string utf8) {
        return {InputEventType::Text, {}, 1, 0, std::move(utf8), TouchAction::None, mouseFinger};
    }
    static InputEvent touchDown(int finger, Vec2 p) {
        return {InputEventType::PointerDown, p, 1, 0, {}, TouchAction::Down, finger};
    }
    static InputEvent touchMove(int finger, Vec2 p) {
        return {InputEventType::PointerMove, p, 1, 0, {}, TouchAction::Move, finger};
    }
    static InputEvent touchUp(int finger, Vec2 p) {
        return {InputEventType::PointerUp, p, 1, 0, {}, TouchAction::Up, finger};
    }
    // `p` is where the finger was last seen.
    static InputEvent touchCancel(int finger, Vec2 p) {
        return {InputEventType::PointerUp, p, 1, 0, {}, TouchAction::Cancel, finger};
    }
};

}  // namespace eng
