/*
 * Adds renderers to the draw list, takes them off, and reports changes to their sort keys. The
 * setters return early on an equal value, so the list hears only of real changes; list_ is tested
 * first because a renderer may be on no list.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"

namespace eng {

void Renderer::setSortingLayerName(std::string name) {
    if (name == sortingLayer_) return;
    sortingLayer_ = std::move(name);
    if (list_) list_->keyChanged(*this);
}

void Renderer::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (list_) list_->keyChanged(*this);
}

void Renderer::onEnable() {
    // Without a render system (logic-only runs and tests) nothing is drawn.
    if (auto* rs = engine().system<RenderSystem>()) rs->drawList().add(*this);
}

void Renderer::onDisable() {
    if (list_) list_->remove(*this);
}

}  // namespace eng
