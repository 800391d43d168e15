#pragma once
// The scene object that ties the navigation events to their scene: "NAVIGATION_EVENT_MANAGER".

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace TavroUtils::Interface::Events {

class NavigationEventManager : public eng::Component {
public:
    static eng::Ref<NavigationEventManager> Instance;
    static void describe(eng::Describe<NavigationEventManager>&) {}

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace TavroUtils::Interface::Events
