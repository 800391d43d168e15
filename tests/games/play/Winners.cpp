/*
 * Keeps one table from scene name to scripted win, filled by static registration objects and read
 * by the lookups, which list scenes in name order.
 */
#include "tests/games/play/Winners.h"

#include <map>
#include <stdexcept>

namespace tavro_test {
namespace {

// Filled before main by the registrations; never changed afterwards.
std::map<std::string, Winner>& winners() {
    // Built on first use, so registrations in other source files can run in whatever order.
    static std::map<std::string, Winner> table;
    return table;
}

}  // namespace

WinnerRegistration::WinnerRegistration(const char* scene, Winner winner) {
    if (!winners().emplace(scene, winner).second)
        throw std::logic_error(std::string("two scripted wins for ") + scene);
}

Winner winnerFor(const std::string& scene) {
    const auto it = winners().find(scene);
    return it == winners().end() ? nullptr : it->second;
}

std::vector<std::string> scenesWithWinners() {
    std::vector<std::string> scenes;
    for (const auto& [scene, winner] : winners()) scenes.push_back(scene);
    return scenes;
}

}  // namespace tavro_test
