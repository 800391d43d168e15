#pragma once
// The root of a UI: a screen overlay drawn over the world. With `scaleWithScreen`, one
// canvas unit is a pixel of `referenceResolution`, scaled to the real screen between
// matching its width (`matchWidthOrHeight` 0) and its height (1), geometrically. Canvases
// are drawn by `sortingOrder`; inside one, elements are drawn in hierarchy order.

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/rect.h"

namespace eng::ui {

class Canvas : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = m; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's own rectangle, in canvas units: the whole screen.
    Rect rect() const;

    static void describe(Describe<Canvas>& d) {
        d.field("sortingOrder", &Canvas::sortingOrder_)
            .field("scaleWithScreen", &Canvas::scaleWithScreen_)
            .field("referenceResolution", &Canvas::referenceResolution_)
            .field("matchWidthOrHeight", &Canvas::match_);
    }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    int sortingOrder_ = 0;
    bool scaleWithScreen_ = true;
    Vec2 referenceResolution_{1280, 720};
    float match_ = 0.5f;
};

}  // namespace eng::ui
