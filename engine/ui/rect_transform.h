#pragma once
// The placement of a UI element inside its parent's rectangle (the nearest ancestor with a
// RectTransform, or the canvas):
//   the anchors (anchorMin, anchorMax) are points of the parent's rectangle, as fractions
//   of its size; the element's size is the anchors' span plus `sizeDelta`; its `pivot`
//   (a fraction of its own size) sits at the anchors' pivot point moved by
//   `anchoredPosition`.
// Units are canvas units, y up. The object's local scale scales the element and its
// children about its pivot; the object's position is not used.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/rect.h"

namespace eng::ui {

class Canvas;

// Maps an element's units to screen pixels (origin bottom-left).
struct UiSpace {
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
    Vec2 apply(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
    Rect apply(Rect r) const {
        const Vec2 a = apply(r.min());
        return {a.x, a.y, r.width * scale.x, r.height * scale.y};
    }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v) { anchorMin_ = v; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v) { anchorMax_ = v; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v) { pivot_ = v; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v) { sizeDelta_ = v; }

    struct Layout {
        Rect rect;      // in the parent's units
        UiSpace space;  // maps `rect`'s units (and the children's) to the screen
    };
    Layout layout() const;
    // Where the element is on the screen, in pixels (origin bottom-left).
    Rect screenRect() const;
    // The element's size in its own canvas units.
    Vec2 size() const { return layout().rect.size(); }
    // The canvas the element belongs to, or null.
    Canvas* canvas() const;

    static void describe(Describe<RectTransform>& d) {
        d.field("anchorMin", &RectTransform::anchorMin_)
            .field("anchorMax", &RectTransform::anchorMax_)
            .field("pivot", &RectTransform::pivot_)
            .field("anchoredPosition", &RectTransform::anchoredPosition_)
            .field("sizeDelta", &RectTransform::sizeDelta_);
    }

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace eng::ui
