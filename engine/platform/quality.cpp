/*
 * Keeps the level names and the current index in one object built on first use, and derives the
 * renderer's settings from them. Every accessor goes through quality(), which fills the names from
 * the project settings or falls back to a single level, so the list is not empty and the index
 * lies within it.
 */
#include "engine/platform/quality.h"

#include <optional>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/project_settings.h"
#include "engine/core/static_reset.h"

namespace eng::platform {
namespace {

struct Quality {
    std::vector<std::string> names;
    int current = 0;
    Event<void(int)> changed;
};

std::optional<Quality>& state() {
    static std::optional<Quality> q;
    return q;
}

// Emptying the optional makes the next use read the settings again; the event goes with it.
ENG_STATIC_RESET([] { state().reset(); });

Quality& quality() {
    auto& q = state();
    if (!q) {
        q.emplace();
        std::string error;
        // With no current engine, or when loading fails, the names stay empty and the fallback
        // below applies. The result is kept, so a later engine is not consulted until the reset.
        if (Engine::hasCurrent())
            if (auto settings = loadProjectSettings(Engine::current().contentRoot(), error))
                q->names = settings->qualityLevels;
        if (q->names.empty()) q->names = {"Default"};
        q->current = static_cast<int>(q->names.size()) - 1;
    }
    return *q;
}

}  // namespace

const std::vector<std::string>& qualityLevelNames() {
    return quality().names;
}

int qualityLevelCount() {
    return static_cast<int>(quality().names.size());
}

int qualityLevel() {
    return quality().current;
}

const std::string& qualityLevelName() {
    Quality& q = quality();
    return q.names[static_cast<std::size_t>(q.current)];
}

void setQualityLevel(int index) {
    Quality& q = quality();
    if (index < 0 || index >= static_cast<int>(q.names.size()))
        throw std::out_of_range("no quality level " + std::to_string(index));
    if (index == q.current) return;
    q.current = index;
    // Raised after the index is stored, so a listener that asks for the level gets the new one.
    q.changed.raise(index);
}

Event<void(int)>& qualityChanged() {
    return quality().changed;
}

float spriteResolution() {
    const Quality& q = quality();
    const int top = static_cast<int>(q.names.size()) - 1;
    // A lone level is the highest as well as the lowest; returning here also avoids dividing by
    // zero.
    if (top == 0) return 1.0f;
    // Three levels give 0.5, 0.75 and 1.
    return 0.5f + 0.5f * static_cast<float>(q.current) / static_cast<float>(top);
}

bool particleEffects() {
    const Quality& q = quality();
    return q.names.size() == 1 || q.current > 0;
}

void setQualityLevelNames(std::vector<std::string> names) {
    if (names.empty()) names = {"Default"};
    Quality& q = quality();
    q.names = std::move(names);
    // The old index may not fit the new list, so it is set afresh.
    q.current = static_cast<int>(q.names.size()) - 1;
}

}  // namespace eng::platform
