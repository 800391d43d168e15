#pragma once
// The world's renderers in draw order. The order is kept between frames and sorted again
// only when a renderer comes, goes, changes its layer or order, or moves in the hierarchy;
// when nothing changed a frame only checks each renderer's place in the hierarchy.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    std::size_t size() const { return sorted_.size() - holes_; }
    // How many times the list was sorted (for tests and benchmarks).
    std::uint64_t sortCount() const { return sortCount_; }

private:
    bool hierarchyMoved() const;
    void assignPaths();
    void walk(Object& o, std::vector<std::uint32_t>& path, std::vector<const Object*>& chain);
    void sort();

    Engine& engine_;
    std::vector<std::string> layers_;
    int defaultRank_ = 0;
    std::vector<Renderer*> sorted_;  // null where a renderer left
    std::size_t holes_ = 0;
    bool dirty_ = false;
    bool pathsStale_ = false;
    std::uint64_t nextSerial_ = 0;
    std::uint64_t sortCount_ = 0;
};

}  // namespace eng
