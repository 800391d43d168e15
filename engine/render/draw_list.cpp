/*
 * Keeps the renderers sorted by layer rank, then order, then place in the hierarchy, then arrival.
 * add(), remove() and keyChanged() only mark entries; the work waits for ordered(), which picks
 * the cheapest repair: a full sort after a move in the hierarchy, a merge for marked entries, or
 * just closing the gaps. Each renderer holds its index in entries_ as slot_, so whatever shifts
 * entries must rewrite the slots before they are used again.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace eng {

DrawList::DrawList(Engine& engine, std::vector<std::string> sortingLayers)
    : engine_(engine), layers_(std::move(sortingLayers)) {
    // Room for a scene's renderers from the start: one that first shows mid-game (a piece
    // revealed by a tap) then allocates nothing.
    entries_.reserve(512);
    steps_.reserve(2048);
    way_.reserve(64);  // deeper than any scene
    ordered_.reserve(512);
    scratch_.reserve(64);
    merged_.reserve(512);
    auto it = std::find(layers_.begin(), layers_.end(), "Default");
    if (it == layers_.end()) {
        // The missing layer goes first and shifts the given ranks by one: {"Back", "Front"}
        // becomes {"Default", "Back", "Front"}. The insert invalidates `it`, so it is set again.
        layers_.insert(layers_.begin(), "Default");
        it = layers_.begin();
    }
    defaultRank_ = static_cast<int>(it - layers_.begin());
}

// Clears the back pointers, so that a renderer that outlives the list does not follow a dangling
// one.
DrawList::~DrawList() {
    for (const Entry& e : entries_)
        if (e.renderer) e.renderer->list_ = nullptr;
}

int DrawList::rankOf(std::string_view layer) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == layer) return static_cast<int>(i);
    log::warning("Unknown sorting layer \"" + std::string(layer) + "\"; drawn on \"Default\"");
    return defaultRank_;
}

// The new entry has no way yet (stepCount 0); the stale flag makes ordered() walk the hierarchy
// before the merge compares it.
void DrawList::add(Renderer& r) {
    r.list_ = this;
    r.slot_ = entries_.size();
    entries_.push_back(
        {&r, rankOf(r.sortingLayerName()), r.sortingOrder(), nextSerial_++, 0, 0, true});
    ++movedCount_;
    pathsStale_ = true;
}

void DrawList::remove(Renderer& r) {
    if (r.list_ != this) return;
    // Leaves a hole instead of erasing, so the other renderers' slots stay valid until compact()
    // or mergeMoved() rewrites them.
    entries_[r.slot_].renderer = nullptr;
    ++holes_;
    r.list_ = nullptr;
}

void DrawList::keyChanged(Renderer& r) {
    Entry& e = entries_[r.slot_];
    e.rank = rankOf(r.sortingLayerName());
    e.order = r.sortingOrder();
    // Counted once, however often the key changes between two orderings.
    if (!e.moved) {
        e.moved = true;
        ++movedCount_;
    }
}

// Also true when a sibling inserted earlier merely shifted an index, since the recorded ways would
// then compare wrongly with new ones.
bool DrawList::hierarchyMoved() const {
    const std::span<Object* const> roots = engine_.rootObjects();
    for (const Entry& e : entries_) {
        // A renderer that just came has no way yet.
        if (!e.renderer || e.stepCount == 0) continue;
        const Step* way = steps_.data() + e.firstStep;
        // Checked from the root down, so each object read is known to be alive.
        if (way[0].index >= roots.size() || roots[way[0].index] != way[0].object) return true;
        for (std::uint32_t i = 1; i < e.stepCount; ++i) {
            const std::span<Object* const> kids = way[i - 1].object->children();
            if (way[i].index >= kids.size() || kids[way[i].index] != way[i].object) return true;
        }
    }
    return false;
}

void DrawList::walk(Object& o, std::uint32_t index) {
    // Renderers under an inactive object are not reached and keep the stepCount of 0 set by
    // assignPaths().
    if (!o.activeInHierarchy()) return;
    way_.push_back({&o, index});
    for (Component* c : o.components()) {
        auto* r = dynamic_cast<Renderer*>(c);
        if (!r || r->list_ != this) continue;
        Entry& e = entries_[r->slot_];
        // An offset, not a pointer, as steps_ may reallocate while the walk goes on.
        e.firstStep = static_cast<std::uint32_t>(steps_.size());
        e.stepCount = static_cast<std::uint32_t>(way_.size());
        steps_.insert(steps_.end(), way_.begin(), way_.end());
    }
    const std::span<Object* const> kids = o.children();
    for (std::size_t i = 0; i < kids.size(); ++i) walk(*kids[i], static_cast<std::uint32_t>(i));
    way_.pop_back();
}

void DrawList::assignPaths() {
    compact();
    for (Entry& e : entries_) e.stepCount = 0;
    steps_.clear();
    const std::span<Object* const> roots = engine_.rootObjects();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i]) walk(*roots[i], static_cast<std::uint32_t>(i));
    pathsStale_ = false;
}

void DrawList::compact() {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.renderer == nullptr; });
    holes_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].renderer->slot_ = i;
}

// Ways compare like words: 0,1,5 comes before 0,2, and 0,2 before its child 0,2,1. The serial is
// unique, so no two entries tie and the unstable std::sort gives a repeatable order.
bool DrawList::before(const Entry& a, const Entry& b) const {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.order != b.order) return a.order < b.order;
    // Hierarchy order: the ways compared by sibling index, a parent before its children.
    const std::uint32_t n = std::min(a.stepCount, b.stepCount);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t x = steps_[a.firstStep + i].index, y = steps_[b.firstStep + i].index;
        if (x != y) return x < y;
    }
    if (a.stepCount != b.stepCount) return a.stepCount < b.stepCount;
    return a.serial < b.serial;
}

void DrawList::sort() {
    compact();
    std::sort(entries_.begin(), entries_.end(),
              [this](const Entry& a, const Entry& b) { return before(a, b); });
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].renderer->slot_ = i;
        entries_[i].moved = false;
    }
    movedCount_ = 0;
    ++sortCount_;
}

// Needs up-to-date ways and unmoved entries that are still in order, which is why ordered() uses
// it only when hierarchyMoved() found nothing.
void DrawList::mergeMoved() {
    // The unmoved entries keep their order: the moved ones are taken out, sorted among
    // themselves and merged back.
    scratch_.clear();
    std::size_t kept = 0;
    for (const Entry& e : entries_) {
        if (!e.renderer) continue;
        if (e.moved) {
            scratch_.push_back(e);
            scratch_.back().moved = false;
        } else {
            // `kept` never passes the entry being read, so this overwrites only entries already
            // handled.
            entries_[kept++] = e;
        }
    }
    entries_.resize(kept);
    holes_ = 0;
    const auto less = [this](const Entry& a, const Entry& b) { return before(a, b); };
    std::sort(scratch_.begin(), scratch_.end(), less);
    merged_.clear();
    std::merge(entries_.begin(), entries_.end(), scratch_.begin(), scratch_.end(),
               std::back_inserter(merged_), less);
    entries_.swap(merged_);
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].renderer->slot_ = i;
    movedCount_ = 0;
    ++sortCount_;
}

const std::vector<Renderer*>& DrawList::ordered() {
    const bool moved = hierarchyMoved();
    if (moved || pathsStale_) assignPaths();
    // Worked out before the merge and the compaction below, which reset the counts it reads.
    const bool changed =
        moved || movedCount_ > 0 || holes_ > 0 || ordered_.size() != entries_.size();
    if (moved) {
        sort();
    } else if (movedCount_ > 0) {
        mergeMoved();
    }
    // Leaving keeps the others' order: closing the gaps needs no sort.
    compact();
    if (changed) {
        ordered_.clear();
        for (const Entry& e : entries_) ordered_.push_back(e.renderer);
    }
    return ordered_;
}

}  // namespace eng
