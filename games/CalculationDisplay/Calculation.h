#pragma once
// One written addition or subtraction: two operands, the result and the sign. A plain
// value; ToString writes it as a child reads it, 12+5=17 (or 12+5 without the result).

#include <string>

namespace Games {

struct Calculation {
    int nr1 = 0;
    int nr2 = 0;
    int nr3 = 0;
    bool isAddition = true;

    Calculation() = default;
    Calculation(int nr1, int nr2, int nr3, bool isAddition)
        : nr1(nr1), nr2(nr2), nr3(nr3), isAddition(isAddition) {}

    std::string ToString(bool includeEqual = true) const;
};

}  // namespace Games
