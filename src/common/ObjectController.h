#pragma once
// A grid position (row x, column y) kept on an object for the rotating-grid game.

#include "engine/core/component.h"
#include "engine/core/registry.h"

class ObjectController : public eng::Component {
public:
    int x = 0;
    int y = 0;

    static void describe(eng::Describe<ObjectController>& d) {
        d.field("x", &ObjectController::x).field("y", &ObjectController::y);
    }
};
