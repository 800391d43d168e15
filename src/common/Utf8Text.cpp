/*
 * Works directly on UTF-8 bytes instead of converting the text to UTF-16. Counting looks only at
 * the bit pattern of each byte, while trimming decodes one code point at a time from both ends,
 * using the same decoder and white-space test for each.
 */
#include "src/common/Utf8Text.h"

namespace TavroUtils::Common {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The Unicode White_Space characters.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

struct CodePoint {
    char32_t value;
    std::size_t length;
};

// Decodes the code point starting at `pos`; a malformed sequence reads as one byte that is
// not white space.
CodePoint decodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0x80) {
        return {0xFFFD, 1};
    }
    // A sequence cut off by the end of the text must not be read past it.
    if (pos + length > text.size()) return {0xFFFD, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) return {0xFFFD, 1};
        // Each continuation byte adds six bits: E2 80 83 gives 0x02, then 0x80, then 0x2003, an em
        // space.
        value = (value << 6) | (byte & 0x3F);
    }
    return {value, length};
}

}  // namespace

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!isContinuation(byte)) ++units;
        // A four-byte sequence is a code point above U+FFFF: a surrogate pair.
        if (byte >= 0xF0) ++units;
    }
    return units;
}

std::string trimWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const CodePoint cp = decodeAt(text, begin);
        if (!isWhiteSpace(cp.value)) break;
        begin += cp.length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Steps back from the last byte to its lead byte, over at most three continuation bytes,
        // the most a UTF-8 sequence has.
        std::size_t start = end - 1;
        while (start > begin && end - start < 4 &&
               isContinuation(static_cast<unsigned char>(text[start]))) {
            --start;
        }
        const CodePoint cp = decodeAt(text, start);
        // The decoded sequence must end exactly at `end`. For a space followed by a stray 0x80,
        // the space decodes with length 1 and the trimming stops, so the stray byte is kept as
        // text.
        if (start + cp.length != end || !isWhiteSpace(cp.value)) break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

}  // namespace TavroUtils::Common
