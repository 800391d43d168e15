/*
 * Keeps the live components in a flat array and runs their hooks over it, with a separate queue
 * for pending starts. liveIndex_ ties a component to its slot, so it can leave without a search.
 * Walks go by index and tolerate empty slots, which lets hooks add and remove components
 * meanwhile. Updates reach only components whose start has been run.
 */
#include "engine/core/component_lists.h"

#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {
namespace {
// A failing component must not take the book down: log it and go on with the others.
template <class F>
void guarded(Component& c, const char* phase, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log::error(std::string(phase) + " of " + std::string(c.typeName()) + " on '" +
                   c.object().name() + "' failed: " + e.what());
    }
}
}  // namespace

void ComponentLists::add(Component& c) {
    c.liveIndex_ = static_cast<std::uint32_t>(live_.size());
    live_.push_back(&c);
}

void ComponentLists::remove(Component& c) {
    // The slot must still hold this very component, so a stale index cannot empty another's slot.
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        ++holes_;  // closed before the next walk: removing stays O(1)
    }
}

void ComponentLists::queueStart(Component& c) {
    starts_.emplace_back(&c);
}

void ComponentLists::runStarts() {
    // Starts may make components that start in the same pass.
    while (!starts_.empty()) {
        // Swapped out first, so starts queued by a start() go into the other vector and cannot
        // disturb this loop; the next pass takes them.
        startsRunning_.swap(starts_);
        for (Ref<Component>& ref : startsRunning_) {
            Component* c = ref.get();
            // Skips components that are gone, queued twice or no longer live; activate() queues
            // the last kind again.
            if (!c || c->started_ || !c->live_) continue;
            // Set before the call: a start() that throws is logged and not tried again.
            c->started_ = true;
            guarded(*c, "start", [c] { c->start(); });
        }
        startsRunning_.clear();
    }
}

template <class F>
void ComponentLists::each(F&& call) {
    // Only an outermost walk closes holes, since moving slots during a walk would make it skip
    // components.
    if (walking_ == 0 && holes_ > 0) compact();
    ++walking_;
    // Fixed at the outset: components added during the walk wait for the next one.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->started_) call(*c);
    }
    --walking_;
}

void ComponentLists::runFixedUpdate() {
    each([](Component& c) { guarded(c, "fixedUpdate", [&c] { c.fixedUpdate(); }); });
}

void ComponentLists::runUpdate() {
    each([](Component& c) { guarded(c, "update", [&c] { c.update(); }); });
}

void ComponentLists::runLateUpdate() {
    each([](Component& c) { guarded(c, "lateUpdate", [&c] { c.lateUpdate(); }); });
}

void ComponentLists::compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (!live_[i]) continue;
        // With A, a hole and B, B moves to slot 1 and its index follows; the array shrinks to 2.
        live_[i]->liveIndex_ = static_cast<std::uint32_t>(out);
        live_[out++] = live_[i];
    }
    live_.resize(out);
    holes_ = 0;
}

}  // namespace eng
