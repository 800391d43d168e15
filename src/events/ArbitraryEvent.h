#pragma once
// A plain event raised on demand: by an animation step, by a tween's end or by a subclass.
// Done carries the component's own object.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"

namespace TavroUtils::Events {

class ArbitraryEvent : public eng::Component {
public:
    eng::Event<void(eng::Object&)> Done;

    // Raises Done with this object when it has listeners.
    void dispatchEvent();

    static void describe(eng::Describe<ArbitraryEvent>& d) {
        d.method("dispatchEvent", &ArbitraryEvent::dispatchEvent);
    }
};

}  // namespace TavroUtils::Events
