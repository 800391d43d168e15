#pragma once
// A control that raises onClick when it is pressed and released with the pointer still
// over it, then makes the calls its scene file sets up under "onClick" (scene_call.h):
//
//   { "type": "Button", "onClick": [ { "target": "Game", "component": "Quiz",
//                                      "method": "Answer", "argument": 3 } ] }

#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene_call.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Button : public Selectable {
public:
    Event<void()> onClick;
    // Made on every click, in order, after onClick's listeners.
    std::vector<SceneCall> clickCalls;

    void click() override;

    static void describe(Describe<Button>& d) {
        d.base<Selectable>().field("onClick", &Button::clickCalls);
    }
};

}  // namespace eng::ui
