#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace eng {

DrawList::DrawList(Engine& engine, std::vector<std::string> sortingLayers)
    : engine_(engine), layers_(std::move(sortingLayers)) {
    auto it = std::find(layers_.begin(), layers_.end(), "Default");
    if (it == layers_.end()) {
        layers_.insert(layers_.begin(), "Default");
        it = layers_.begin();
    }
    defaultRank_ = static_cast<int>(it - layers_.begin());
}

DrawList::~DrawList() {
    for (Renderer* r : sorted_)
        if (r) r->list_ = nullptr;
}

int DrawList::rankOf(std::string_view layer) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == layer) return static_cast<int>(i);
    log::warning("Unknown sorting layer \"" + std::string(layer) + "\"; drawn on \"Default\"");
    return defaultRank_;
}

void DrawList::add(Renderer& r) {
    r.list_ = this;
    r.rank_ = rankOf(r.sortingLayer_);
    r.serial_ = nextSerial_++;
    r.slot_ = sorted_.size();
    r.path_.clear();
    r.chain_.clear();
    sorted_.push_back(&r);
    dirty_ = pathsStale_ = true;
}

void DrawList::remove(Renderer& r) {
    if (r.list_ != this) return;
    sorted_[r.slot_] = nullptr;
    ++holes_;
    r.list_ = nullptr;
}

void DrawList::keyChanged(Renderer& r) {
    r.rank_ = rankOf(r.sortingLayer_);
    dirty_ = true;
}

bool DrawList::hierarchyMoved() const {
    const std::span<Object* const> roots = engine_.rootObjects();
    for (const Renderer* r : sorted_) {
        if (!r) continue;
        const auto& path = r->path_;
        const auto& chain = r->chain_;
        if (chain.empty() || chain.back() != &r->object()) return true;
        // Checked from the root down, so each object read is known to be alive.
        if (path[0] >= roots.size() || roots[path[0]] != chain[0]) return true;
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const std::span<Object* const> kids = chain[i - 1]->children();
            if (path[i] >= kids.size() || kids[path[i]] != chain[i]) return true;
        }
    }
    return false;
}

void DrawList::walk(Object& o, std::vector<std::uint32_t>& path,
                    std::vector<const Object*>& chain) {
    if (!o.activeInHierarchy()) return;
    chain.push_back(&o);
    for (Component* c : o.components()) {
        auto* r = dynamic_cast<Renderer*>(c);
        if (r && r->list_ == this) {
            r->path_ = path;
            r->chain_ = chain;
        }
    }
    const std::span<Object* const> kids = o.children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        path.push_back(static_cast<std::uint32_t>(i));
        walk(*kids[i], path, chain);
        path.pop_back();
    }
    chain.pop_back();
}

void DrawList::assignPaths() {
    std::vector<std::uint32_t> path;
    std::vector<const Object*> chain;
    const std::span<Object* const> roots = engine_.rootObjects();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (!roots[i]) continue;
        path.assign(1, static_cast<std::uint32_t>(i));
        walk(*roots[i], path, chain);
    }
    pathsStale_ = false;
}

void DrawList::sort() {
    std::erase(sorted_, nullptr);
    holes_ = 0;
    std::sort(sorted_.begin(), sorted_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->rank_ != b->rank_) return a->rank_ < b->rank_;
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        if (a->path_ != b->path_) return a->path_ < b->path_;
        return a->serial_ < b->serial_;
    });
    for (std::size_t i = 0; i < sorted_.size(); ++i) sorted_[i]->slot_ = i;
    dirty_ = false;
    ++sortCount_;
}

const std::vector<Renderer*>& DrawList::ordered() {
    if (pathsStale_ || hierarchyMoved()) {
        assignPaths();
        dirty_ = true;
    }
    if (dirty_) {
        sort();
    } else if (holes_ > 0) {
        // Leaving keeps the others' order: close the gaps without sorting.
        std::erase(sorted_, nullptr);
        holes_ = 0;
        for (std::size_t i = 0; i < sorted_.size(); ++i) sorted_[i]->slot_ = i;
    }
    return sorted_;
}

}  // namespace eng
