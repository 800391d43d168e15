/*
 * Looks the renderer up anew in each update, so a layer changed elsewhere is set back.
 */
#include "src/visual/RendererLayer.h"

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace TavroUtils::Visual {

ENG_COMPONENT(RendererLayer);

void keepSortingLayer(eng::Renderer* renderer, const std::string& layer) {
    // A null renderer or an empty layer name changes nothing.
    if (renderer && !layer.empty() && renderer->sortingLayerName() != layer)
        renderer->setSortingLayerName(layer);
}

void RendererLayer::update() {
    keepSortingLayer(object().getComponent<eng::Renderer>(), sortingLayer);
}

}  // namespace TavroUtils::Visual
