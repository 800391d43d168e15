#pragma once
// The input state of the current frame, read from the event pump at the input phase:
// keys and pointer buttons that went down, went up or are held this frame, the pointer's
// position, and touches with their phases. On desktop the mouse is the primary pointer
// and touch 0.
//
// Touches are listed oldest first. A touch that ended or was cancelled keeps its phase for
// the frame it happened in and is gone the next; one that neither moved nor ended in a
// frame is Stationary. Fingers keep their `fingerId` from down to lift; the mouse's touch,
// there while its primary button is held, has `mouseFinger`. Which touch drives the
// pointer buttons and position is the event pump's choice (event_pump.h).

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/input/input_block.h"
#include "engine/input/key_code.h"
#include "engine/platform/input_event.h"

namespace eng {

class EventPump;
class Object;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// Pointer buttons: 0 primary, 1 secondary, 2 middle.
class Input : public System {
public:
    // The engine's input, added with an event pump on first use.
    static Input& of(Engine& engine);

    explicit Input(EventPump& pump);

    void input(Engine& engine) override;

    bool keyDown(KeyCode key) const;
    bool keyUp(KeyCode key) const;
    bool key(KeyCode key) const;
    bool anyKeyDown() const { return !keysDown_.empty(); }

    bool buttonDown(int button) const { return valid(button) && buttonDown_[button]; }
    bool buttonUp(int button) const { return valid(button) && buttonUp_[button]; }
    bool button(int button) const { return valid(button) && buttonHeld_[button]; }
    Vec2 pointerPosition() const { return pointer_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }

    // The pointer, key and touch events read in this frame, in the order they came.
    std::span<const InputEvent> frameEvents() const { return frame_; }

    enum class Holding { Pointer, PointerAndKeys };
    // Holds the world's pointer input off, and with PointerAndKeys every key press, until
    // the block is released (input_block.h).
    [[nodiscard]] InputBlock block(std::string reason, Holding holding = Holding::Pointer);
    // Holds the world's pointer off like block(), except over `spared` and the objects under
    // it: a game's frame (close button, hearts, title) while the game's pieces wait.
    [[nodiscard]] InputBlock blockAllBut(std::string reason, Object& spared);
    // Whether any block is held.
    bool blocked() const { return !blocks_->held.empty(); }
    // Whether a held block keeps the pointer from `target`.
    bool blocks(const Object& target) const;
    bool keysBlocked() const;
    // Why, in the order the blocks were taken: for the log and for tests.
    std::vector<std::string> blockReasons() const;

private:
    static bool valid(int button) { return button >= 0 && button < 3; }
    void apply(const InputEvent& e);

    std::vector<InputEvent> pending_;
    std::vector<InputEvent> frame_;
    std::shared_ptr<InputBlockList> blocks_ = std::make_shared<InputBlockList>();
    std::vector<KeyCode> keysDown_, keysUp_, keysHeld_;
    bool buttonDown_[3] = {}, buttonUp_[3] = {}, buttonHeld_[3] = {};
    Vec2 pointer_;
    std::vector<Touch> touches_;
};

}  // namespace eng
