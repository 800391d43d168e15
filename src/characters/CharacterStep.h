#pragma once
// What the characters share: the time step of the frame or physics step that is running,
// and a step along one axis that is dropped whole when it would cross a limit.

#include "engine/core/engine.h"
#include "engine/core/game_time.h"

namespace TavroUtils::Characters {

inline float stepSeconds() {
    const eng::GameTime& t = eng::Engine::current().time();
    return t.inFixedStep ? eng::GameTime::FIXED_DELTA : t.deltaTime;
}

// `from` moved by `by`, or `from` when that leaves [min, max].
inline float limitedStep(float from, float by, float min, float max) {
    const float to = from + by;
    return to < min || to > max ? from : to;
}

}  // namespace TavroUtils::Characters
