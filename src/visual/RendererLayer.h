#pragma once
// Keeps the sorting layer of its object's renderer at `sortingLayer` (when it names one).
// LineRendererLayer does the same for the object's line renderer.

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {
class Renderer;
}

namespace TavroUtils::Visual {

// Moves `renderer` to `layer` when the layer is named and differs.
void keepSortingLayer(eng::Renderer* renderer, const std::string& layer);

class RendererLayer : public eng::Component {
public:
    std::string sortingLayer;

    static void describe(eng::Describe<RendererLayer>& d) {
        d.field("sortingLayer", &RendererLayer::sortingLayer);
    }

protected:
    void update() override;
};

}  // namespace TavroUtils::Visual
