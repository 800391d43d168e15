#pragma once
// The engine's one shared uniform random generator. Every random draw of the book comes
// from here, so a test that seeds it replays the same run.

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    // A uniform integer of the closed range [min, max]; min when max < min.
    int range(int min, int max);
    // A uniform float of the closed range [0, 1].
    float value();
    // A uniform float of [min, max].
    float range(float min, float max);
    void seed(std::uint64_t seed);

private:
    std::mt19937_64 generator_{std::random_device{}()};
};

// The shared generator. Engine start-up reseeds it from the clock unless a seed is given.
Random& random();

}  // namespace eng
