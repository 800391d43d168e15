#pragma once
// The level managers' swap of the level played: each level is a disabled template in the
// scene, and the level played is a copy of it under the manager. The copy in play goes at
// once (inactive from this frame on, so that its keys, taps and bodies end with it) and the
// template at `index` is copied in its place, still inactive: the caller connects to the
// new level, then activates it.

#include <cstddef>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace TavroUtils::GameUtil {

// The new copy's level, also held in `current`; nullptr (and `current` empty) when `index`
// names no level.
template <class Level>
Level* replaceLevelCopy(eng::Engine& engine, eng::Ref<Level>& current,
                        const std::vector<eng::Ref<Level>>& levels, int index,
                        eng::Object& parent) {
    if (current) {
        current->object().setActive(false);
        engine.destroy(current->object());
    }
    current.reset();
    if (index < 0 || index >= static_cast<int>(levels.size()) ||
        !levels[static_cast<std::size_t>(index)])
        return nullptr;
    eng::Object& copy =
        engine.instantiate(levels[static_cast<std::size_t>(index)]->object(), &parent);
    Level* level = copy.getComponent<Level>();
    current = level;
    return level;
}

}  // namespace TavroUtils::GameUtil
