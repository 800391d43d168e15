#pragma once
// The navigation events of the current scene. The system is made on first use in a scene,
// with a manager object in that scene; when the scene goes, the manager's end resets the
// system, dropping every listener that the scene registered.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "src/interface/Events/NavigationEventParams.h"

namespace TavroUtils::Interface::Events {

class NavigationEventManager;

using NavigationDelegate = void(std::shared_ptr<NavigationEventParams>);

class NavigationEventSystem {
public:
    static std::shared_ptr<NavigationEventSystem> instance;

    eng::Ref<NavigationEventManager> manager;
    eng::Event<NavigationDelegate> NavigationStartEvent;
    eng::Event<NavigationDelegate> NavigationCompleteEvent;

    // The current system; its manager is made again in the active scene when it is gone.
    static NavigationEventSystem& getInstance();
    // Drops every listener and the manager, and starts a new, empty system.
    static void reset();

    void dispatchNavivigationStartEvent(std::shared_ptr<NavigationEventParams> param);
    void dispatchNavivigationCompleteEvent(std::shared_ptr<NavigationEventParams> param);
};

}  // namespace TavroUtils::Interface::Events
