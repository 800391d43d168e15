#include "src/events/ArbitraryEvent.h"

#include "engine/core/object.h"

namespace TavroUtils::Events {

// An eng::Event raises only when it has listeners.
void ArbitraryEvent::dispatchEvent() {
    Done.raise(object());
}

}  // namespace TavroUtils::Events

ENG_COMPONENT(TavroUtils::Events::ArbitraryEvent);
