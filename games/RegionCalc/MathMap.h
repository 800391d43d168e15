#pragma once
// One region of the map in the map regions game: the operation it carries, where the right
// answer lands on it, and its sprite, whose colour tells whether it is chosen or found.

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"
#include "games/CalculationDisplay/CalculationDiplay.h"

namespace Games::cap3game3 {

class MathMap : public eng::Component {
public:
    eng::Ref<CalculationDiplay> calc;
    // The placement (position and scale) the right answer flies to.
    eng::Ref<eng::Object> flyTarget;
    eng::Ref<eng::SpriteRenderer> sRenderer;

    static void describe(eng::Describe<MathMap>& d) {
        d.field("calc", &MathMap::calc).field("flyTarget", &MathMap::flyTarget);
    }

protected:
    void awake() override { sRenderer = object().getComponent<eng::SpriteRenderer>(); }
};

}  // namespace Games::cap3game3
