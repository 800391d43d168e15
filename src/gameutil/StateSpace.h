#pragma once
// The states a puzzle's rules reach from a start, found breadth first, each with the state
// it was first reached from and the move that took it there: so the shortest way into any
// state can be told, and so can the states from which the puzzle can no longer be solved.
// The rules come as two callables:
//
//   moves(const State& s, auto&& add)  calls add(move, next) for every move allowed in s
//                                      (a move is any int the caller chooses to name it by)
//   ends(const State& s)               s solves the puzzle; no move is tried from it
//
//   StateSpace<Board, BoardHash> space;
//   space.explore(start, moves, ends);
//   for (int dead : space.deadEnds()) report(space.pathTo(dead));
//
// Its lists are kept (engine/core/kept_blocks.h), so a game that asks again and again
// whether its level can still be solved allocates nothing once they have grown.

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/kept_blocks.h"

namespace TavroUtils::GameUtil {

template <class State, class Hash = std::hash<State>>
class StateSpace {
public:
    // More states than this are not walked: the search stops and says it is incomplete.
    static constexpr std::size_t DEFAULT_LIMIT = 200000;

    // Walks every state reachable from `start`. With `stopAtEnd`, the walk stops at the
    // first end it finds (enough to tell that the puzzle can still be solved).
    template <class Moves, class Ends>
    void explore(const State& start, Moves&& moves, Ends&& ends, bool stopAtEnd = false,
                 std::size_t limit = DEFAULT_LIMIT) {
        nodes_.clear();
        edges_.clear();
        index_.clear();
        complete_ = true;
        endFound_ = false;
        reach(start, -1, -1);
        for (std::size_t next = 0; next < nodes_.size(); ++next) {
            if (ends(nodes_[next].state)) {
                nodes_[next].end = true;
                endFound_ = true;
                if (stopAtEnd) return;
                continue;
            }
            if (nodes_.size() >= limit) {
                complete_ = false;
                return;
            }
            const int from = static_cast<int>(next);
            // A copy: reach() may grow the list and move the state asked about.
            const State here = nodes_[next].state;
            moves(here, [&](int move, const State& to) {
                edges_.push_back({from, reach(to, from, move)});
            });
        }
    }

    std::size_t size() const { return nodes_.size(); }
    const State& state(int node) const { return nodes_[static_cast<std::size_t>(node)].state; }
    bool isEnd(int node) const { return nodes_[static_cast<std::size_t>(node)].end; }
    // The state `node` was first reached from (-1 for the start), and the move that did.
    int parentOf(int node) const { return nodes_[static_cast<std::size_t>(node)].from; }
    int moveInto(int node) const { return nodes_[static_cast<std::size_t>(node)].move; }
    // The first move of the shortest way from the start to `node` (-1 for the start itself),
    // found without a list: for a game that asks it while it plays.
    int firstMoveTo(int node) const {
        if (parentOf(node) < 0) return -1;
        while (parentOf(node) > 0) node = parentOf(node);
        return moveInto(node);
    }
    // The end found first, nearest the start (-1 for none).
    int firstEnd() const {
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].end) return static_cast<int>(i);
        return -1;
    }
    // Some state reached solves the puzzle.
    bool endFound() const { return endFound_; }
    // Every reachable state was walked (the limit was not met, no stop at an end).
    bool complete() const { return complete_; }

    // The moves of the shortest way from the start into `node`.
    std::vector<int> pathTo(int node) const {
        std::vector<int> path;
        for (int at = node; nodes_[static_cast<std::size_t>(at)].from >= 0;
             at = nodes_[static_cast<std::size_t>(at)].from)
            path.insert(path.begin(), nodes_[static_cast<std::size_t>(at)].move);
        return path;
    }

    // The states from which no end can be reached, in the order they were found (nearest
    // the start first). Meaningful after a complete walk.
    std::vector<int> deadEnds() const {
        std::vector<std::vector<int>> into(nodes_.size());
        for (const auto& [from, to] : edges_) into[static_cast<std::size_t>(to)].push_back(from);
        std::vector<bool> solvable(nodes_.size(), false);
        std::vector<int> queue;
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].end) {
                solvable[i] = true;
                queue.push_back(static_cast<int>(i));
            }
        while (!queue.empty()) {
            const int at = queue.back();
            queue.pop_back();
            for (int from : into[static_cast<std::size_t>(at)])
                if (!solvable[static_cast<std::size_t>(from)]) {
                    solvable[static_cast<std::size_t>(from)] = true;
                    queue.push_back(from);
                }
        }
        std::vector<int> dead;
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (!solvable[i]) dead.push_back(static_cast<int>(i));
        return dead;
    }

private:
    struct Node {
        State state;
        int from;
        int move;
        bool end;
    };

    int reach(const State& s, int from, int move) {
        const auto [at, added] = index_.try_emplace(s, static_cast<int>(nodes_.size()));
        if (added) nodes_.push_back({s, from, move, false});
        return at->second;
    }

    eng::KeptVector<Node> nodes_;
    eng::KeptVector<std::pair<int, int>> edges_;
    std::unordered_map<State, int, Hash, std::equal_to<State>,
                       eng::KeptAllocator<std::pair<const State, int>>>
        index_;
    bool complete_ = true;
    bool endFound_ = false;
};

}  // namespace TavroUtils::GameUtil
