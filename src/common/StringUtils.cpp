/*
 * Converts, checks and wraps text without keeping state between calls. One integer parser serves
 * both the resolution reader and the integer test, so white space, sign and range follow one rule.
 * Base64 goes through OpenSSL, into buffers sized beforehand and then trimmed to the count it
 * reports. Word wrapping turns line markers into words, splits at spaces and fills each line until
 * the next word no longer fits.
 */
#include "src/common/StringUtils.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "src/common/Utf8Text.h"

namespace TavroUtils::Common {
namespace {

constexpr const char* RESOLUTION_FORMAT_ERROR =
    "Input string was in wrong format, accaptable format is for ex. 1024x768";
constexpr const char* BASE64_FORMAT_ERROR =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, more than "
    "two padding characters, or an illegal character among the padding characters.";

// The range from '\t' to '\r' also takes in line feed, vertical tab and form feed.
bool isIntegerWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The whole text as a 32-bit signed integer, or nothing.
std::optional<int> parseInt32(std::string_view text) {
    while (!text.empty() && isIntegerWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isIntegerWhiteSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Reached by empty or blank text and by a sign alone; without this check they would parse as
    // 0.
    if (text.empty()) return std::nullopt;
    // LIMIT is 2147483648, the magnitude of INT_MIN, which is one more than INT_MAX. Checking it
    // after every digit also keeps the long long from overflowing, however many digits follow.
    constexpr long long LIMIT = -static_cast<long long>(INT_MIN);
    long long magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > LIMIT) return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    // The limit above lets 2147483648 through for the negative case; here "-2147483648" passes and
    // "2147483648" is refused.
    if (value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// `from` must not be empty: it would be found again at the same position and the loop would never
// end. The search resumes behind each match in the source text, so inserted text is not searched
// again.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t pos = 0;
    for (auto found = text.find(from); found != std::string_view::npos;
         found = text.find(from, pos)) {
        result.append(text.substr(pos, found - pos)).append(to);
        pos = found + from.size();
    }
    return result.append(text.substr(pos));
}

// Every piece between single spaces, empty pieces included.
std::vector<std::string_view> splitAtSpaces(std::string_view text) {
    // The pieces are views into the caller's text, which must outlive them. "a  b", with two
    // spaces, gives "a", "" and "b"; empty text gives one empty piece.
    std::vector<std::string_view> words;
    for (auto space = text.find(' '); space != std::string_view::npos; space = text.find(' ')) {
        words.push_back(text.substr(0, space));
        text.remove_prefix(space + 1);
    }
    words.push_back(text);
    return words;
}

// OpenSSL's calls count in int.
int checkedLength(const std::string& text) {
    // The bound is 1610612733. Encoding that many bytes needs 2147483644 characters and a NUL,
    // which still fits in an int, so the size arithmetic in Base64Encode cannot overflow.
    if (text.size() > INT_MAX / 4 * 3) throw std::length_error("Text too long for Base64.");
    return static_cast<int>(text.size());
}

}  // namespace

std::string StringUtils::resolutionToString(const eng::Resolution& resolution) {
    return std::to_string(resolution.width) + "x" + std::to_string(resolution.height);
}

eng::Resolution StringUtils::stringToResolution(const std::string& rez) {
    const std::string_view text = rez;
    const auto x = text.find('x');
    if (x == std::string_view::npos || text.find('x', x + 1) != std::string_view::npos) {
        throw std::invalid_argument(RESOLUTION_FORMAT_ERROR);
    }
    // Each side may carry its own white space and sign, so "1024 x 768" is accepted, while "x768"
    // fails on its empty left side.
    const auto width = parseInt32(text.substr(0, x));
    const auto height = parseInt32(text.substr(x + 1));
    if (!width || !height || *width == -1 || *height == -1) {
        throw std::invalid_argument(RESOLUTION_FORMAT_ERROR);
    }
    return {*width, *height, 0};
}

bool StringUtils::isInt(char c) {
    return c >= '0' && c <= '9';
}

bool StringUtils::isInt(const std::string& text) {
    return parseInt32(text).has_value();
}

std::string StringUtils::Base64Encode(const std::string& text) {
    const int length = checkedLength(text);
    // Four characters per started group of three bytes, plus the terminating NUL.
    std::string encoded(static_cast<std::size_t>((length + 2) / 3 * 4 + 1), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), length);
    // Drops the terminating NUL, which the returned count leaves out: 4 bytes take a buffer of 9
    // and give 8 characters.
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

std::string StringUtils::Base64Decode(const std::string& encoded) {
    // OpenSSL reads '-' as the end of the data and ignores the rest (a PEM convention); here
    // it is simply not a Base64 character.
    if (encoded.find('-') != std::string::npos) throw std::invalid_argument(BASE64_FORMAT_ERROR);
    const int length = checkedLength(encoded);
    // Owns the context, so it is also freed when one of the checks below throws.
    const std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(
        EVP_ENCODE_CTX_new(), &EVP_ENCODE_CTX_free);
    if (!context) throw std::bad_alloc();
    EVP_DecodeInit(context.get());
    // Whole groups of four decode to at most three bytes each, padding included.
    std::string decoded(static_cast<std::size_t>(length / 4 * 3 + 3), '\0');
    auto* out = reinterpret_cast<unsigned char*>(decoded.data());
    int written = 0;
    // One call with the whole input, so padding followed by more data is seen and refused.
    if (EVP_DecodeUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(encoded.data()), length) < 0) {
        // Only a negative result is an error; 0 is a success that means the data ended, as it does
        // after padding.
        throw std::invalid_argument(BASE64_FORMAT_ERROR);
    }
    int finalWritten = 0;
    // Fails when characters are left over that do not make a whole group of four.
    if (EVP_DecodeFinal(context.get(), out + written, &finalWritten) < 0) {
        throw std::invalid_argument(BASE64_FORMAT_ERROR);
    }
    // Cuts the buffer to the decoded bytes: "TWE=" has a buffer of 6 and decodes to the 2 bytes
    // "Ma".
    decoded.resize(static_cast<std::size_t>(written + finalWritten));
    return decoded;
}

std::vector<std::string> StringUtils::WordWrap(const std::string& input, int nrChar,
                                               const std::string& lineFeed) {
    if (lineFeed.empty()) throw std::invalid_argument("The line feed marker cannot be empty!");
    // Spaces around each marker make it a word of its own.
    const std::string spaced = replaceAll(input, lineFeed, " " + lineFeed + " ");
    std::vector<std::string> lines;
    std::string line;
    bool firstWord = true;
    for (const std::string_view word : splitAtSpaces(spaced)) {
        // The sum is kept in long long, and the 1 added below stands for the joining space. With
        // nrChar 10, "hello" and "word" make 5 + 4 + 1 = 10 and share a line; "hello" and "words"
        // make 11 and are split.
        const auto length =
            static_cast<long long>(utf16Length(line)) + static_cast<long long>(utf16Length(word));
        if (length + 1 > nrChar || word == lineFeed) {
            // The moved-from line is assigned again at once. A marker that is not white space
            // stays as the start of the new line, and the words after it are joined to it.
            lines.push_back(std::move(line));
            line = trimWhiteSpace(word);
        } else if (firstWord) {
            line = word;
        } else {
            // No space goes in front of the first word on an empty line, such as the one a
            // white-space marker leaves.
            if (!line.empty()) line += ' ';
            line += trimWhiteSpace(word);
        }
        firstWord = false;
    }
    // The line in progress has not been stored by the loop. With nrChar at least 1, empty input
    // therefore returns one empty line.
    lines.push_back(std::move(line));
    return lines;
}

}  // namespace TavroUtils::Common
