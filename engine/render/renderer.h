#pragma once
// The base of everything drawn in the world (sprites, lines, world text). A renderer has
// a sorting layer, named in content/project.json's list (in rank order), and an order in
// that layer. The world is drawn by layer rank, then order in layer, then hierarchy order
// (depth first, children in order), so a later sibling is drawn over an earlier one.
// A renderer is drawn while it is enabled and its object is active.

#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {

class DrawList;
struct DrawContext;

class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void setSortingLayerName(std::string name);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    virtual void draw(const DrawContext& ctx) = 0;

    static void describe(Describe<Renderer>& d) {
        d.field("sortingLayer", &Renderer::sortingLayer_)
            .field("sortingOrder", &Renderer::sortingOrder_);
    }

protected:
    // Join and leave the draw list; a subclass that overrides them calls them.
    void onEnable() override;
    void onDisable() override;

private:
    friend class DrawList;

    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;

    // Kept by the draw list that holds this renderer: its entry there.
    DrawList* list_ = nullptr;
    std::size_t slot_ = 0;
};

}  // namespace eng
