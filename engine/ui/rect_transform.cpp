/*
 * Works out an element's placement on demand by recursing through its ancestors' layouts, up to a
 * canvas or, failing that, the bare screen in pixels. Nothing is cached, so a call reflects the
 * current anchors, scales and screen size.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"

namespace eng::ui {

ENG_COMPONENT(RectTransform);

RectTransform::Layout RectTransform::layout() const {
    // An object with a Canvas ignores its own anchors, offsets and local scale.
    if (const Canvas* c = object().getComponent<Canvas>()) {
        const float k = c->scaleFactor();
        return {c->rect(), {{0, 0}, {k, k}}};
    }
    Layout parent;
    const RectTransform* up = nullptr;
    for (Object* o = object().parent(); o && !up; o = o->parent())
        up = o->getComponent<RectTransform>();
    if (up) {
        parent = up->layout();
    } else {
        const platform::ScreenSize s = platform::screenSize();
        parent.rect = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    }
    const Rect& p = parent.rect;
    const Vec2 lo{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
    const Vec2 hi{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
    const Vec2 size = hi - lo + sizeDelta_;
    // In a parent 1280 wide, the default anchors, pivot and size put the pivot at x = 640 and the
    // left edge at 640 - 100 * 0.5 = 590.
    const Vec2 at{lo.x + (hi.x - lo.x) * pivot_.x + anchoredPosition_.x,
                  lo.y + (hi.y - lo.y) * pivot_.y + anchoredPosition_.y};
    Layout out;
    out.rect = {at.x - size.x * pivot_.x, at.y - size.y * pivot_.y, size.x, size.y};
    // The local scale acts about the pivot, on this element and everything inside it.
    const Vec3 s = transform().localScale();
    const UiSpace& ps = parent.space;
    out.space.scale = {ps.scale.x * s.x, ps.scale.y * s.y};
    // This offset holds the pivot still: at 640 with scale 2 the origin shifts by -640, and -640 +
    // 640 * 2 is 640 again.
    out.space.origin = ps.apply(Vec2{at.x - at.x * s.x, at.y - at.y * s.y});
    return out;
}

Rect RectTransform::screenRect() const {
    const Layout l = layout();
    return l.space.apply(l.rect);
}

Canvas* RectTransform::canvas() const {
    return object().getComponentInParent<Canvas>();
}

}  // namespace eng::ui
