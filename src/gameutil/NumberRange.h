#pragma once
// A named closed range of integers with several ways of testing membership. The bounds are
// never equal; min may exceed max.

#include <string>
#include <utility>
#include <vector>

namespace TavroUtils::GameUtil {

class NumberRange {
public:
    // Which bounds belong to the range when testing membership.
    enum class ComparisonMethod { EQ_MIN_ONLY = 0, EQ_MAX_ONLY = 1, EQ_NONE = 2, EQ = 3 };

    NumberRange();
    NumberRange(int min, int max);
    // std::invalid_argument "Minimum and maximum cannot be equal!" when min == max.
    NumberRange(int min, int max, std::string name);

    int min() const { return nrMin; }
    int max() const { return nrMax; }
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    bool verify(int nr) const { return verify(nr, ComparisonMethod::EQ); }
    // Compares against min and max as given, so a range with min > max holds nothing.
    bool verify(int nr, ComparisonMethod m) const;
    // Every integer between the two bounds, inclusive, ascending, whichever bound is larger.
    std::vector<int> getArray() const;
    // "[min-max]", for example "[1-9]".
    std::string ToString() const;

private:
    int nrMin;
    int nrMax;
    std::string _name;
};

}  // namespace TavroUtils::GameUtil
