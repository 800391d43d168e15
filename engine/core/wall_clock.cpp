#include "engine/core/wall_clock.h"

#include <atomic>

namespace eng {
namespace {
// Relaxed: a hold let go on another thread and seen a frame late only paces that frame.
std::atomic<int> holds{0};
}  // namespace

WallClockHold::WallClockHold() {
    holds.fetch_add(1, std::memory_order_relaxed);
}

WallClockHold::~WallClockHold() {
    holds.fetch_sub(1, std::memory_order_relaxed);
}

bool wallClockHeld() {
    return holds.load(std::memory_order_relaxed) > 0;
}

}  // namespace eng
