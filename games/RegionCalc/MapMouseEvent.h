#pragma once
// The pointer events of one map region, handed to its listeners as the region's MathMap.
// A region may carry two: one for each stage of the game.

#include "engine/core/registry.h"
#include "games/RegionCalc/MathMap.h"
#include "src/events/GenericMouseEvent.h"

namespace Games::cap3game3 {

class MapMouseEvent : public TavroUtils::Events::GenericMouseEvent<MathMap> {
public:
    static void describe(eng::Describe<MapMouseEvent>& d) {
        d.base<TavroUtils::Events::GenericMouseEvent<MathMap>>();
    }
};

}  // namespace Games::cap3game3
