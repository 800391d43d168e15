#pragma once
// Development aids for scenes started directly: a button that opens the scene it is named
// after, and an indicator that binds the settings and the sound volumes as start-up would.

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace TavroUtils::Interface::DebugUtils {

// On a UI button: its first child's text shows the object's name; a click loads the scene
// of that name directly, without the navigator.
class DebugSceneButton : public eng::Component {
public:
    static void describe(eng::Describe<DebugSceneButton>&) {}

protected:
    void awake() override;
};

// The first one that starts in a run binds the settings store and sets the three layer
// volumes from it.
class DebugBuildStateIndicator : public eng::Component {
public:
    static void describe(eng::Describe<DebugBuildStateIndicator>&) {}

protected:
    void start() override;
};

}  // namespace TavroUtils::Interface::DebugUtils
