/*
 * Subscribes to the object's mouse events in awake() and tests enabled() at each click;
 * DOUBLE_CLICK is another type and runs no calls.
 */
#include "src/events/ClickCalls.h"

#include "engine/core/object.h"
#include "src/events/MouseEventSystem.h"

namespace TavroUtils::Events {

void ClickCalls::awake() {
    object().getOrAddComponent<MouseEventSystem>().MouseEvent.add(
        *this, [this](eng::Object&, MouseEventType type) {
            if (type == MouseEventType::CLICK && enabled()) eng::callAll(onClick);
        });
}

}  // namespace TavroUtils::Events

ENG_COMPONENT(TavroUtils::Events::ClickCalls);
