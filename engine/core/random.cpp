/*
 * Draws uniform integers and floats from a 64-bit Mersenne Twister, with one shared instance made
 * on first use.
 */
#include "engine/core/random.h"

namespace eng {

int Random::range(int min, int max) {
    // Returns without drawing, so the seeded sequence does not advance; the distribution itself
    // requires min <= max.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max)(generator_);
}

float Random::value() {
    // 24 random bits over 2^24 gives every float step of [0, 1], both ends included.
    constexpr std::uint32_t steps = 1u << 24;
    auto bits = std::uniform_int_distribution<std::uint32_t>(0, steps)(generator_);
    return static_cast<float>(bits) / static_cast<float>(steps);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

void Random::seed(std::uint64_t seed) {
    generator_.seed(seed);
}

Random& random() {
    static Random shared;
    return shared;
}

}  // namespace eng
