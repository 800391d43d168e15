#pragma once
// Makes the calls its scene file sets up (scene_call.h) when its object is clicked, so a
// scene binds a piece to a method without code of its own:
//
//   { "type": "ClickCalls", "onClick": [ { "target": "Hero", "component": "RocketChar",
//                                          "method": "addJump" } ] }
//
// The object needs a 2D collider; its listening component is added when it has none.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/scene_call.h"

namespace TavroUtils::Events {

class ClickCalls : public eng::Component {
public:
    std::vector<eng::SceneCall> onClick;

    static void describe(eng::Describe<ClickCalls>& d) { d.field("onClick", &ClickCalls::onClick); }

protected:
    void awake() override;
};

}  // namespace TavroUtils::Events
