#pragma once
// The world's renderers in draw order. The order is kept between frames. Renderers that
// come or change their layer or order are merged into it (the others keep their order, so
// that costs one pass); only a move in the hierarchy sorts everything again. When nothing
// changed, a frame only checks that each renderer's way from the root still holds: the
// entries and their ways lie in two flat arrays, so that check stays cheap.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/kept_blocks.h"

namespace eng {

class Engine;
class Object;
class Renderer;

class DrawList {
public:
    DrawList(Engine& engine, std::vector<std::string> sortingLayers);
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    void add(Renderer& r);
    void remove(Renderer& r);
    // The renderer's layer or order changed.
    void keyChanged(Renderer& r);

    // The rank of a sorting layer; an unknown name logs a warning and ranks as "Default".
    int rankOf(std::string_view layer) const;
    const std::vector<std::string>& sortingLayers() const { return layers_; }

    // The live renderers in draw order.
    const std::vector<Renderer*>& ordered();
    std::size_t size() const { return entries_.size() - holes_; }
    // How many times the list was sorted (for tests and benchmarks).
    std::uint64_t sortCount() const { return sortCount_; }

private:
    // One step of a way from the root: an object and its index among its siblings.
    struct Step {
        const Object* object;
        std::uint32_t index;
    };
    struct Entry {
        Renderer* renderer;  // null once it left
        int rank;
        int order;
        std::uint64_t serial;  // the last tie-breaker: when it came
        std::uint32_t firstStep;
        std::uint32_t stepCount;
        bool moved;  // came or changed its key since the last ordering
    };

    bool hierarchyMoved() const;
    void assignPaths();
    void walk(Object& o, std::uint32_t index);
    bool before(const Entry& a, const Entry& b) const;
    void sort();
    void mergeMoved();
    void compact();

    Engine& engine_;
    std::vector<std::string> layers_;
    int defaultRank_ = 0;
    std::vector<Entry> entries_;
    std::vector<Step> steps_;  // the entries' ways, each a run of steps
    std::vector<Step> way_;    // the way being walked
    std::vector<Renderer*> ordered_;
    // Buffers of mergeMoved(), kept; the moved entries in kept memory, as their number
    // varies from frame to frame.
    KeptVector<Entry> scratch_;
    std::vector<Entry> merged_;
    std::size_t movedCount_ = 0;
    std::size_t holes_ = 0;
    bool pathsStale_ = false;
    std::uint64_t nextSerial_ = 0;
    std::uint64_t sortCount_ = 0;
};

}  // namespace eng
