#pragma once
// Re-raises the 2D physics contacts of its object's colliders as events, so game code can
// listen without writing a component of its own. Each event carries this component and
// the other object's collider; a trigger contact raises the trigger events, a solid one the
// collider events, never both for one contact.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_listener.h"

namespace TavroUtils::Events {

class ColliderEventSystem;
using ColliderDelegate = void(ColliderEventSystem& sender, eng::Collider2D& other);

class ColliderEventSystem : public eng::Component, public eng::ContactListener2D {
public:
    // Another collider enters or leaves this object's trigger.
    eng::Event<ColliderDelegate> TriggerEntered;
    eng::Event<ColliderDelegate> TriggerExited;
    // This object starts or stops touching another collider.
    eng::Event<ColliderDelegate> ColliderEntered;
    eng::Event<ColliderDelegate> ColliderExited;

    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onTriggerExit2D(eng::Collider2D& other) override;
    void onCollisionEnter2D(const eng::Collision2D& collision) override;
    void onCollisionExit2D(const eng::Collision2D& collision) override;
};

}  // namespace TavroUtils::Events
