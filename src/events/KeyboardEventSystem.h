#pragma once
// Polls the keys a game registered, every frame, and raises one event per key state:
// DOWN and PRESSED in the frame of a press, PRESSED while held, UP on release. A map lets
// a second physical key stand in for a monitored key (A for LeftArrow). One system per
// scene, on the object "KEYBOARD_EVENT_SYSTEM".

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/input/key_code.h"
#include "src/events/KeyboardEventType.h"

namespace TavroUtils::Events {

using KeyboardDelegate = void(KeyboardEventType type, eng::KeyCode key);

class KeyboardEventSystem : public eng::Component {
public:
    static eng::Ref<KeyboardEventSystem> instance;

    eng::Event<KeyboardDelegate> KeyBoardEvent;

    static KeyboardEventSystem& getInstance();
    // Destroys the current system at once, with its keys, maps and listeners.
    static void reset();

    // Throws std::invalid_argument for a key that is already monitored.
    void addKey(eng::KeyCode key);
    void addKey(std::span<const eng::KeyCode> keys);
    void addAllKeys();
    // Maps onto the key stay, idle until the key is added again.
    void removeKey(eng::KeyCode key);
    // Throws std::invalid_argument when mappedKey already has a substitute.
    void addMap(eng::KeyCode originalKey, eng::KeyCode mappedKey);
    void removeMap(eng::KeyCode mappedKey);
    // For a substitute key, the state of the first monitored key it stands in for; for a key
    // neither monitored nor standing in, false after a warning.
    bool isPressed(eng::KeyCode key);

    static void describe(eng::Describe<KeyboardEventSystem>&) {}

protected:
    void update() override;

private:
    bool monitored(eng::KeyCode key) const { return _isPressed.count(key) > 0; }
    // False, and nothing written, for a key that is not monitored.
    bool setHeld(eng::KeyCode key, bool held);
    void poll(eng::KeyCode physical, eng::KeyCode reported);

    eng::KeptVector<eng::KeyCode> keysToCheck;
    std::map<eng::KeyCode, bool, std::less<eng::KeyCode>,
             eng::KeptAllocator<std::pair<const eng::KeyCode, bool>>>
        _isPressed;
    // mapped key -> its substitute, in the order the maps were added
    std::vector<std::pair<eng::KeyCode, eng::KeyCode>> map;
    // What update() polls this frame (copies of the two lists above).
    std::vector<eng::KeyCode> pollingKeys_;
    std::vector<std::pair<eng::KeyCode, eng::KeyCode>> pollingMaps_;
};

}  // namespace TavroUtils::Events
