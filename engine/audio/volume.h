#pragma once

#include <algorithm>

namespace eng {

// Volumes are gains from 0 (silent) to 1 (as recorded); anything else, NaN included, is
// brought into that range.
inline float clampVolume(float volume) {
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace eng
