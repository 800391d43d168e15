/*
 * Reduces two recorded frames to a few rectangles to redraw: it strips the commands shared at both
 * ends, merges the bounds of the rest, then grows them over scaled copies. Once `whole_` is set
 * the remaining steps are skipped and the rectangles are incomplete, so callers must test whole()
 * before using rects().
 */
#include "engine/render/damage.h"

#include <algorithm>

#include "engine/render/draw_commands.h"

namespace eng {
namespace {

// Beyond this share of the target, one whole redraw costs less than many pieces.
constexpr double WHOLE_SHARE = 0.6;

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

}  // namespace

void Damage::find(const DrawCommands& draw, int width, int height) {
    count_ = 0;
    whole_ = false;
    screen_ = {0, 0, width, height};
    const auto now = draw.commands();
    const auto before = draw.previousCommands();
    std::size_t head = 0;
    while (head < now.size() && head < before.size() &&
           draw.sameAsPrevious(now[head], before[head]))
        ++head;
    std::size_t tail = 0;
    // The tail may not reach into the head. With A A before and A now, the head takes one A and
    // the tail none, so the removed A is still damaged.
    while (tail < now.size() - head && tail < before.size() - head &&
           draw.sameAsPrevious(now[now.size() - 1 - tail], before[before.size() - 1 - tail]))
        ++tail;
    for (std::size_t i = head; i + tail < now.size() && !whole_; ++i) add(now[i].bounds);
    // The old frame's bounds count too, or a moved sprite would stay visible where it was.
    for (std::size_t i = head; i + tail < before.size() && !whole_; ++i) add(before[i].bounds);
    if (!whole_) growOverScaledCopies(draw);
    if (whole_) return;
    double area = 0;
    for (const SDL_Rect& r : rects()) area += static_cast<double>(r.w) * r.h;
    if (area > WHOLE_SHARE * width * height) whole_ = true;
}

void Damage::add(SDL_Rect r) {
    // Empty or off-screen bounds damage nothing.
    if (!SDL_IntersectRect(&r, &screen_, &r)) return;
    // Overlapping rectangles become one, so no pixel is redrawn twice for them.
    for (std::size_t i = 0; i < count_;) {
        if (SDL_HasIntersection(&r, &rects_[i])) {
            r = unite(r, rects_[i]);
            rects_[i] = rects_[--count_];
            // The grown rectangle may now touch ones already passed, so the scan restarts. With
            // (0,0,10,10) and (5,20,20,10) kept, adding (20,5,10,20) misses the first, joins the
            // second as (5,5,25,25), and then meets the first, giving (0,0,30,30).
            i = 0;
        } else {
            ++i;
        }
    }
    if (count_ == MAX_RECTS) {
        whole_ = true;
        return;
    }
    rects_[count_++] = r;
}

void Damage::growOverScaledCopies(const DrawCommands& draw) {
    for (std::size_t i = 0; i < count_; ++i) {
        SDL_Rect& area = rects_[i];
        // Growing can reach copies passed over earlier in the list, so it repeats until a full
        // pass adds nothing.
        for (bool grown = true; grown;) {
            grown = false;
            for (const DrawCommand& c : draw.commands()) {
                if (!c.scaledCopy() || !SDL_HasIntersection(&area, &c.bounds) ||
                    contains(area, c.bounds))
                    continue;
                area = unite(area, c.bounds);
                grown = true;
            }
        }
    }
}

}  // namespace eng
