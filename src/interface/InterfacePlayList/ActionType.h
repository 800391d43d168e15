/*
 * Defines the two enumerations that classify a playlist entry, each with a constexpr table pairing
 * its values with their names.
 */
#pragma once
// The kinds of playlist entries.

#include <array>
#include <string_view>
#include <utility>

namespace TavroUtils::Interface::InterfacePlayList {

enum class ActionType { GAME = 0, MOVIE = 1, JUMPER = 2, NONE = 3 };

// Refines the type: PART makes a MOVIE entry a lesson, and NON_VISUAL leaves an entry without an
// element on the chapter screen.
enum class ActionSubType {
    NONE = 0,
    PART = 1,
    GAME_INTRO = 2,
    GAME_DIFICULTY = 3,
    NON_VISUAL = 4,
    NONE_BLOCKING_OUTRO = 5,
};

// The unnamed argument only picks the overload by its type; a new enumerator needs a pair here
// too.
constexpr auto enumEntries(ActionType) {
    using P = std::pair<std::string_view, ActionType>;
    return std::array{P{"GAME", ActionType::GAME}, P{"MOVIE", ActionType::MOVIE},
                      P{"JUMPER", ActionType::JUMPER}, P{"NONE", ActionType::NONE}};
}

constexpr auto enumEntries(ActionSubType) {
    using P = std::pair<std::string_view, ActionSubType>;
    return std::array{P{"NONE", ActionSubType::NONE},
                      P{"PART", ActionSubType::PART},
                      P{"GAME_INTRO", ActionSubType::GAME_INTRO},
                      P{"GAME_DIFICULTY", ActionSubType::GAME_DIFICULTY},
                      P{"NON_VISUAL", ActionSubType::NON_VISUAL},
                      P{"NONE_BLOCKING_OUTRO", ActionSubType::NONE_BLOCKING_OUTRO}};
}

}  // namespace TavroUtils::Interface::InterfacePlayList
