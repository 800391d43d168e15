/*
 * Looks the line renderer up afresh each frame, so one added or replaced later is handled too.
 */
#include "src/visual/LineRendererLayer.h"

#include "engine/core/object.h"
#include "engine/render/line_renderer.h"
#include "src/visual/RendererLayer.h"

namespace TavroUtils::Visual {

ENG_COMPONENT(LineRendererLayer);

void LineRendererLayer::update() {
    keepSortingLayer(object().getComponent<eng::LineRenderer>(), sortingLayer);
}

}  // namespace TavroUtils::Visual
