/*
 * Subscribes once, in start(), adding the object's event system when it has none; each event is
 * then logged with the target's name and the type's text.
 */
#include "src/events/MouseEventLogger.h"

#include <string>

#include "engine/core/log.h"

namespace TavroUtils::Events {

void MouseEventLogger::start() {
    object().getOrAddComponent<MouseEventSystem>().MouseEvent.add(*this, [](eng::Object& target,
                                                                            MouseEventType type) {
        eng::log::info("Mouse event: " + target.name() + " " + std::string(eng::enumName(type)));
    });
}

}  // namespace TavroUtils::Events

ENG_COMPONENT(TavroUtils::Events::MouseEventLogger);
