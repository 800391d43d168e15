/*
 * Turns polled key state into events and into a held flag that can be asked for at any time.
 * update() runs the registered keys first and the substitutes after them, both through poll(),
 * which writes the flag before it raises DOWN or UP, so a listener calling isPressed() sees the
 * new state. A key has to be added before another can be mapped onto it, and a substitute reads
 * and writes the flag of the key it stands for.
 */
#include "src/events/KeyboardEventSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"

namespace TavroUtils::Events {

using eng::KeyCode;

eng::Ref<KeyboardEventSystem> KeyboardEventSystem::instance;

ENG_STATIC_RESET([] { KeyboardEventSystem::instance.reset(); });

KeyboardEventSystem& KeyboardEventSystem::getInstance() {
    if (!instance) {
        eng::Object& holder = eng::engine().createObject("KEYBOARD_EVENT_SYSTEM");
        instance = &holder.addComponent<KeyboardEventSystem>();
    }
    return *instance;
}

void KeyboardEventSystem::reset() {
    if (KeyboardEventSystem* current = instance.get()) {
        // The shared reference is emptied first, so code run by the destruction cannot reach the
        // dying system through it.
        instance.reset();
        eng::engine().destroyImmediate(current->object());
    }
}

void KeyboardEventSystem::addKey(KeyCode key) {
    if (monitored(key))
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    eng::keyName(key));
    _isPressed[key] = false;
    keysToCheck.push_back(key);
}

void KeyboardEventSystem::addKey(std::span<const KeyCode> keys) {
    // Not all or nothing: a key already monitored throws out of the loop, and the keys before it
    // stay added.
    for (KeyCode k : keys) addKey(k);
}

void KeyboardEventSystem::addAllKeys() {
    addKey(eng::namedKeys());
}

void KeyboardEventSystem::removeKey(KeyCode key) {
    _isPressed.erase(key);
    std::erase(keysToCheck, key);
}

void KeyboardEventSystem::addMap(KeyCode originalKey, KeyCode mappedKey) {
    if (monitored(originalKey)) {
        eng::log::warning("Mapping unsuccessfull, original key is akready monitored.");
        return;
    }
    if (!monitored(mappedKey)) {
        eng::log::warning("Mapping unsuccessfull, mapped key is not monitored");
        return;
    }
    for (const auto& [mapped, substitute] : map)
        if (mapped == mappedKey)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        eng::keyName(mappedKey));
    // Stored the other way round from the parameters: addMap(A, LeftArrow) keeps {LeftArrow, A}.
    map.emplace_back(mappedKey, originalKey);
}

void KeyboardEventSystem::removeMap(KeyCode mappedKey) {
    std::erase_if(map, [mappedKey](const auto& m) { return m.first == mappedKey; });
}

bool KeyboardEventSystem::isPressed(KeyCode key) {
    // A map onto a key removed since is idle, here as in the polling.
    for (const auto& [mapped, substitute] : map)
        if (substitute == key && monitored(mapped)) return _isPressed.at(mapped);
    // Reached when no usable map claims the key. find() is used because operator[] would insert
    // the key and make it count as monitored.
    if (auto it = _isPressed.find(key); it != _isPressed.end()) return it->second;
    eng::log::warning("You are trying to check that status of:" + eng::keyName(key) +
                      " but this key is not being monitored!");
    return false;
}

bool KeyboardEventSystem::setHeld(KeyCode key, bool held) {
    auto it = _isPressed.find(key);
    if (it == _isPressed.end()) return false;
    it->second = held;
    return true;
}

void KeyboardEventSystem::poll(KeyCode physical, KeyCode reported) {
    // Each step asks again: a listener of the one before may have removed the key.
    const eng::Input& input = eng::Input::of(engine());
    // The edge is tested before setHeld() runs, so the flag changes only on a real press or
    // release. With A mapped onto LeftArrow, pressing A raises DOWN for LeftArrow.
    if (input.keyDown(physical) && setHeld(reported, true))
        KeyBoardEvent.raise(KeyboardEventType::DOWN, reported);
    if (input.keyUp(physical) && setHeld(reported, false))
        KeyBoardEvent.raise(KeyboardEventType::UP, reported);
    if (input.key(physical) && monitored(reported))
        KeyBoardEvent.raise(KeyboardEventType::PRESSED, reported);
}

void KeyboardEventSystem::update() {
    // Over copies: listeners may add and remove keys and maps, and a key removed mid-frame
    // must not make the next one go unpolled. The copies keep their room from frame to frame.
    pollingKeys_.assign(keysToCheck.begin(), keysToCheck.end());
    for (KeyCode k : pollingKeys_) poll(k, k);
    pollingMaps_.assign(map.begin(), map.end());
    for (const auto& m : pollingMaps_)
        if (std::find(map.begin(), map.end(), m) != map.end()) poll(m.second, m.first);
}

}  // namespace TavroUtils::Events

ENG_COMPONENT(TavroUtils::Events::KeyboardEventSystem);
