#pragma once
// Static operations on text: screen resolutions as "WIDTHxHEIGHT", integer tests, Base64 of
// UTF-8 text, and word wrapping.

#include <string>
#include <vector>

#include "engine/platform/resolution.h"

namespace TavroUtils::Common {

class StringUtils {
public:
    StringUtils() = delete;

    // width + "x" + height, for example "1024x768".
    static std::string resolutionToString(const eng::Resolution& resolution);
    // The inverse (refresh rate 0). Exactly one "x", both sides 32-bit integers, neither -1;
    // otherwise std::invalid_argument "Input string was in wrong format, accaptable format is
    // for ex. 1024x768".
    static eng::Resolution stringToResolution(const std::string& rez);

    // Whether c is one of the digits '0' to '9'.
    static bool isInt(char c);
    // Whether the whole text is a 32-bit signed integer: optional surrounding white space
    // (tab, line breaks, space) and sign, then decimal digits, within range.
    static bool isInt(const std::string& text);

    // The text's bytes in standard Base64, on one line.
    static std::string Base64Encode(const std::string& text);
    // The bytes that `encoded` stands for; white space inside is ignored. Invalid input throws
    // std::invalid_argument.
    static std::string Base64Decode(const std::string& encoded);

    // Breaks the text into lines of at most nrChar UTF-16 units at single spaces; `lineFeed`
    // forces a new line and begins it (a white-space marker vanishes). A word longer than
    // nrChar stands alone, unbroken; when it is the first word, an empty line comes first.
    // An empty lineFeed throws std::invalid_argument "The line feed marker cannot be empty!".
    static std::vector<std::string> WordWrap(const std::string& input, int nrChar,
                                             const std::string& lineFeed);
};

}  // namespace TavroUtils::Common
