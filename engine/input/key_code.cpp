/*
 * Turns key codes into names and lists the named keys. Both tables are built at compile time:
 * NAMES pairs codes with names, sorted by code, and KEYS is copied from it, so the two cannot
 * drift apart. keyName searches NAMES first and asks SDL about the rest. A key missing from NAMES
 * may still get a name that way, but namedKeys does not list it.
 */
#include "engine/input/key_code.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>

namespace eng {
namespace {

using Named = std::pair<KeyCode, const char*>;

// A new key needs an entry here as well as in the enum; without one the build still succeeds and
// the key is just treated as unnamed.
constexpr auto NAMES = [] {
    std::array table{
        Named{KeyCode::Backspace, "Backspace"},
        Named{KeyCode::Tab, "Tab"},
        Named{KeyCode::Return, "Return"},
        Named{KeyCode::Escape, "Escape"},
        Named{KeyCode::Space, "Space"},
        Named{KeyCode::Alpha0, "Alpha0"},
        Named{KeyCode::Alpha1, "Alpha1"},
        Named{KeyCode::Alpha2, "Alpha2"},
        Named{KeyCode::Alpha3, "Alpha3"},
        Named{KeyCode::Alpha4, "Alpha4"},
        Named{KeyCode::Alpha5, "Alpha5"},
        Named{KeyCode::Alpha6, "Alpha6"},
        Named{KeyCode::Alpha7, "Alpha7"},
        Named{KeyCode::Alpha8, "Alpha8"},
        Named{KeyCode::Alpha9, "Alpha9"},
        Named{KeyCode::A, "A"},
        Named{KeyCode::B, "B"},
        Named{KeyCode::C, "C"},
        Named{KeyCode::D, "D"},
        Named{KeyCode::E, "E"},
        Named{KeyCode::F, "F"},
        Named{KeyCode::G, "G"},
        Named{KeyCode::H, "H"},
        Named{KeyCode::I, "I"},
        Named{KeyCode::J, "J"},
        Named{KeyCode::K, "K"},
        Named{KeyCode::L, "L"},
        Named{KeyCode::M, "M"},
        Named{KeyCode::N, "N"},
        Named{KeyCode::O, "O"},
        Named{KeyCode::P, "P"},
        Named{KeyCode::Q, "Q"},
        Named{KeyCode::R, "R"},
        Named{KeyCode::S, "S"},
        Named{KeyCode::T, "T"},
        Named{KeyCode::U, "U"},
        Named{KeyCode::V, "V"},
        Named{KeyCode::W, "W"},
        Named{KeyCode::X, "X"},
        Named{KeyCode::Y, "Y"},
        Named{KeyCode::Z, "Z"},
        Named{KeyCode::Delete, "Delete"},
        Named{KeyCode::F1, "F1"},
        Named{KeyCode::F2, "F2"},
        Named{KeyCode::F3, "F3"},
        Named{KeyCode::F4, "F4"},
        Named{KeyCode::F5, "F5"},
        Named{KeyCode::F6, "F6"},
        Named{KeyCode::F7, "F7"},
        Named{KeyCode::F8, "F8"},
        Named{KeyCode::F9, "F9"},
        Named{KeyCode::F10, "F10"},
        Named{KeyCode::F11, "F11"},
        Named{KeyCode::F12, "F12"},
        Named{KeyCode::Insert, "Insert"},
        Named{KeyCode::Home, "Home"},
        Named{KeyCode::PageUp, "PageUp"},
        Named{KeyCode::End, "End"},
        Named{KeyCode::PageDown, "PageDown"},
        Named{KeyCode::RightArrow, "RightArrow"},
        Named{KeyCode::LeftArrow, "LeftArrow"},
        Named{KeyCode::DownArrow, "DownArrow"},
        Named{KeyCode::UpArrow, "UpArrow"},
        Named{KeyCode::KeypadEnter, "KeypadEnter"},
        Named{KeyCode::Keypad1, "Keypad1"},
        Named{KeyCode::Keypad2, "Keypad2"},
        Named{KeyCode::Keypad3, "Keypad3"},
        Named{KeyCode::Keypad4, "Keypad4"},
        Named{KeyCode::Keypad5, "Keypad5"},
        Named{KeyCode::Keypad6, "Keypad6"},
        Named{KeyCode::Keypad7, "Keypad7"},
        Named{KeyCode::Keypad8, "Keypad8"},
        Named{KeyCode::Keypad9, "Keypad9"},
        Named{KeyCode::Keypad0, "Keypad0"},
        Named{KeyCode::LeftControl, "LeftControl"},
        Named{KeyCode::LeftShift, "LeftShift"},
        Named{KeyCode::LeftAlt, "LeftAlt"},
        Named{KeyCode::LeftCommand, "LeftCommand"},
        Named{KeyCode::RightControl, "RightControl"},
        Named{KeyCode::RightShift, "RightShift"},
        Named{KeyCode::RightAlt, "RightAlt"},
        Named{KeyCode::RightCommand, "RightCommand"},
    };
    // The binary search in keyName and the order promised for namedKeys both rest on this sort, so
    // entries can be added above in any sequence. Character keys come out first: Delete is 127,
    // while F1 has bit 30 set and is 1073741882.
    std::sort(table.begin(), table.end(),
              [](const Named& a, const Named& b) { return a.first < b.first; });
    return table;
}();

constexpr auto KEYS = [] {
    std::array<KeyCode, NAMES.size()> keys{};
    for (std::size_t i = 0; i < NAMES.size(); ++i) keys[i] = NAMES[i].first;
    return keys;
}();

}  // namespace

std::span<const KeyCode> namedKeys() {
    // A view of static storage, so it stays valid for the whole run and callers need not copy it.
    return KEYS;
}

std::string keyName(KeyCode key) {
    // Finds the first entry whose code is not below the key. That may be a neighbour: for code 33
    // the search stops at Alpha0, which is 48, so equality is tested before the name is used.
    auto it = std::lower_bound(NAMES.begin(), NAMES.end(), key,
                               [](const Named& n, KeyCode k) { return n.first < k; });
    if (it != NAMES.end() && it->first == key) return it->second;
    const char* sdl = SDL_GetKeyName(static_cast<SDL_Keycode>(key));
    // SDL answers with an empty string for a key it has no name for; the decimal code then stands
    // in, so the result is not empty.
    return sdl && *sdl ? sdl : std::to_string(static_cast<std::int32_t>(key));
}

}  // namespace eng
