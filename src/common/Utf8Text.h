#pragma once
// Measuring and trimming UTF-8 text the way UTF-16 text tools do, so that layout rules
// written for UTF-16 strings (lengths, white space) keep their meaning. Input is assumed to
// be valid UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace TavroUtils::Common {

// The number of UTF-16 code units: one per code point, two above U+FFFF.
std::size_t utf16Length(std::string_view text);

// The text without leading and trailing Unicode white space (tabs, line breaks, spaces,
// no-break spaces, the typographic spaces, ...).
std::string trimWhiteSpace(std::string_view text);

}  // namespace TavroUtils::Common
