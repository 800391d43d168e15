/*
 * Keeps one process-wide list of callbacks, built on first use so that other files' static
 * initialisers can already add to it.
 */
#include "engine/core/static_reset.h"

#include <vector>

namespace eng {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

bool registerStaticReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void resetStatics() {
    for (auto& reset : resets()) reset();
}

}  // namespace eng
