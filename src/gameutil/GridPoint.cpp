/*
 * Turns grid positions into text and reads the bare form "2,3" back; the bracketed form is for
 * display.
 */
#include "src/gameutil/GridPoint.h"

#include <stdexcept>

#include "src/common/StringUtils.h"

namespace TavroUtils::GameUtil {

std::string GridPoint::ToString(bool raw) const {
    const std::string inner = std::to_string(x) + "," + std::to_string(y);
    return raw ? inner : "(" + inner + ")";
}

GridPoint GridPoint::parseRaw(const std::string& raw) {
    // Splits at the first comma, "2,3" into "2" and "3"; without a comma the second part is empty.
    // Both parts must pass isInt before either is converted.
    const auto comma = raw.find(',');
    const std::string first = comma == std::string::npos ? raw : raw.substr(0, comma);
    const std::string second = comma == std::string::npos ? "" : raw.substr(comma + 1);
    if (!Common::StringUtils::isInt(first) || !Common::StringUtils::isInt(second))
        throw std::invalid_argument("Input string was not in a correct format.");
    return {std::stoi(first), std::stoi(second)};
}

}  // namespace TavroUtils::GameUtil
