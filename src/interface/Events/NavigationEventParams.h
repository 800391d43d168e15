/*
 * A small message passed by shared pointer, so whoever holds it sees the same object. Its members
 * stay writable, and GameControl uses that to redirect the navigator's current request.
 */
#pragma once
// One navigation request (START) or notification (COMPLETE).

#include <string>

namespace TavroUtils::Interface::Events {

class NavigationEventParams {
public:
    enum class EventType { START = 0, COMPLETE = 1 };
    enum class NavigationTargetType {
        CAPITOL = 0,
        GAME = 1,
        GAME_DIFICULTY = 2,
        MOVIE = 3,
        MAIN = 4
    };

    EventType type;
    // Empty where the target type says enough, as in the CAPITOL request of GameCloseButton.
    std::string navigationTarget;
    NavigationTargetType targetType;

    NavigationEventParams(EventType type, NavigationTargetType targetType,
                          std::string navigationTarget)
        : type(type), navigationTarget(std::move(navigationTarget)), targetType(targetType) {}
};

}  // namespace TavroUtils::Interface::Events
