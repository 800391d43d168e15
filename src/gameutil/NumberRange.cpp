/*
 * Holds two different integers and tests or lists the numbers between them. The shorter
 * constructors delegate to the last one, which alone rejects equal bounds. verify() uses the
 * bounds in the order given, while getArray() sorts them first.
 */
#include "src/gameutil/NumberRange.h"

#include <algorithm>
#include <stdexcept>

namespace TavroUtils::GameUtil {

NumberRange::NumberRange() : NumberRange(0, 1) {}

NumberRange::NumberRange(int min, int max) : NumberRange(min, max, "unnamed") {}

NumberRange::NumberRange(int min, int max, std::string name)
    : nrMin(min), nrMax(max), _name(std::move(name)) {
    if (min == max) throw std::invalid_argument("Minimum and maximum cannot be equal!");
}

// For a range of 1 to 9, the number 9 passes EQ and EQ_MAX_ONLY, and 1 passes EQ and EQ_MIN_ONLY;
// EQ_NONE refuses both.
bool NumberRange::verify(int nr, ComparisonMethod m) const {
    switch (m) {
        case ComparisonMethod::EQ:
            return nrMin <= nr && nr <= nrMax;
        case ComparisonMethod::EQ_MIN_ONLY:
            return nrMin <= nr && nr < nrMax;
        case ComparisonMethod::EQ_MAX_ONLY:
            return nrMin < nr && nr <= nrMax;
        case ComparisonMethod::EQ_NONE:
            return nrMin < nr && nr < nrMax;
    }
    // Reached only by a value cast to the enum that matches none of its enumerators.
    throw std::invalid_argument("Bad comparison method!");
}

std::vector<int> NumberRange::getArray() const {
    // A 64-bit counter, so a range ending at the largest int still terminates.
    const long long low = std::min(nrMin, nrMax);
    const long long high = std::max(nrMin, nrMax);
    std::vector<int> numbers;
    // Both ends count, so bounds 9 and 1 reserve 9 places. The whole range is held in memory.
    numbers.reserve(static_cast<std::size_t>(high - low + 1));
    for (long long nr = low; nr <= high; ++nr) numbers.push_back(static_cast<int>(nr));
    return numbers;
}

std::string NumberRange::ToString() const {
    return "[" + std::to_string(nrMin) + "-" + std::to_string(nrMax) + "]";
}

}  // namespace TavroUtils::GameUtil
