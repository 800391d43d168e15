/*
 * Writes the stored numbers as they are: nr3 is not checked against the operands.
 */
#include "games/CalculationDisplay/Calculation.h"

namespace Games {

std::string Calculation::ToString(bool includeEqual) const {
    std::string text = std::to_string(nr1) + (isAddition ? "+" : "-") + std::to_string(nr2);
    if (includeEqual) text += "=" + std::to_string(nr3);
    return text;
}

}  // namespace Games
