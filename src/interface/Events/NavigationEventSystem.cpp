/*
 * Keeps one shared pair of start and complete events, reached through getInstance(), together with
 * a manager object whose destruction calls reset(). Dispatching holds the system alive while its
 * listeners run.
 */
#include "src/interface/Events/NavigationEventSystem.h"

#include "engine/core/engine.h"
#include "engine/core/static_reset.h"
#include "src/interface/Events/NavigationEventManager.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface::Events {

std::shared_ptr<NavigationEventSystem> NavigationEventSystem::instance;

ENG_STATIC_RESET([] { NavigationEventSystem::instance.reset(); });

NavigationEventSystem& NavigationEventSystem::getInstance() {
    if (!instance) instance = std::make_shared<NavigationEventSystem>();
    // Tested apart from the system, because reset() leaves a new system without a manager. The
    // object is thus made at the next use and not while the old scene is being torn down.
    if (!instance->manager) {
        eng::Object& holder = eng::engine().createObject("NAVIGATION_EVENT_MANAGER");
        instance->manager = &holder.addComponent<NavigationEventManager>();
    }
    return *instance;
}

void NavigationEventSystem::reset() {
    if (instance) {
        instance->NavigationStartEvent.clear();
        instance->NavigationCompleteEvent.clear();
        instance->manager.reset();
    }
    // Replaced as well as cleared: a dispatch under way still holds the old system through
    // keepAlive.
    instance = std::make_shared<NavigationEventSystem>();
}

void NavigationEventSystem::dispatchNavivigationStartEvent(
    std::shared_ptr<NavigationEventParams> param) {
    // The result is unused; the call makes sure that the navigator exists before the event is
    // raised.
    Navigation::Navigator::getInstance();
    auto keepAlive = instance;  // a listener may reset the system while it is raising
    NavigationStartEvent.raise(std::move(param));
}

void NavigationEventSystem::dispatchNavivigationCompleteEvent(
    std::shared_ptr<NavigationEventParams> param) {
    auto keepAlive = instance;
    NavigationCompleteEvent.raise(std::move(param));
}

}  // namespace TavroUtils::Interface::Events
