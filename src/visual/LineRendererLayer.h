#pragma once
// Keeps the sorting layer of its object's line renderer at `sortingLayer` (when it names
// one).

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace TavroUtils::Visual {

class LineRendererLayer : public eng::Component {
public:
    std::string sortingLayer;

    static void describe(eng::Describe<LineRendererLayer>& d) {
        d.field("sortingLayer", &LineRendererLayer::sortingLayer);
    }

protected:
    void update() override;
};

}  // namespace TavroUtils::Visual
