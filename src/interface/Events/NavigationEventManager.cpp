/*
 * Ties the navigation listeners to the life of a scene object: awake() publishes the object, and
 * its destruction makes the event system drop its listeners and start empty.
 */
#include "src/interface/Events/NavigationEventManager.h"

#include "engine/core/static_reset.h"
#include "src/interface/Events/NavigationEventSystem.h"

namespace TavroUtils::Interface::Events {

eng::Ref<NavigationEventManager> NavigationEventManager::Instance;

ENG_STATIC_RESET([] { NavigationEventManager::Instance.reset(); });

void NavigationEventManager::awake() {
    Instance = this;
}

void NavigationEventManager::onDestroy() {
    NavigationEventSystem::reset();
}

}  // namespace TavroUtils::Interface::Events

ENG_COMPONENT(TavroUtils::Interface::Events::NavigationEventManager);
