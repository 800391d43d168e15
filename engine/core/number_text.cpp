#include "engine/core/number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace eng {

namespace {

template <class T>
T readBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// `digits` (a whole number of `count` digits) times ten to `exponent - count + 1`.
template <class T>
bool readsBackAs(T value, unsigned long long digits, int count, int exponent) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", digits, exponent - count + 1);
    return readBack<T>(text) == value;
}

// The fewest significant digits that read back as `value` (positive and finite), and the
// decimal exponent of the first. Of the texts of that length, the one nearest the value
// is printf's rounding, or, where the value's neighbours are unevenly far (at a power of
// two), the next text above or below it.
template <class T>
int shortestDigits(T value, char (&digits)[32], int& exponent) {
    constexpr int most = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int count = 1; count <= most; ++count) {
        char scientific[48];
        std::snprintf(scientific, sizeof scientific, "%.*e", count - 1, static_cast<double>(value));
        unsigned long long whole = 0;
        const char* p = scientific;
        for (; *p != 'e'; ++p)
            if (*p != '.') whole = whole * 10 + static_cast<unsigned>(*p - '0');
        exponent = std::atoi(p + 1);
        unsigned long long found = 0;
        if (readsBackAs(value, whole, count, exponent)) {
            found = whole;
        } else {
            const bool up = readsBackAs(value, whole + 1, count, exponent);
            const bool down = whole > 1 && readsBackAs(value, whole - 1, count, exponent);
            if (!up && !down) continue;
            found = up ? whole + 1 : whole - 1;
        }
        int n = std::snprintf(digits, sizeof digits, "%llu", found);
        // 99..9 + 1 carried into a new first digit.
        if (n > count) exponent += n - count;
        while (n > 1 && digits[n - 1] == '0') --n;
        return n;
    }
    return 0;
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class T>
std::to_chars_result writeShortest(char* first, char* last, T value) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return put(first, last, sign + "nan");
    if (std::isinf(value)) return put(first, last, sign + "inf");
    if (value == 0) return put(first, last, sign + "0");
    char digits[32];
    int exponent = 0;
    const int n = shortestDigits(std::fabs(value), digits, exponent);
    const std::string d(digits, static_cast<std::size_t>(n));

    std::string fixed;
    if (exponent >= n - 1) {
        // A whole number: all its digits, which are as many as the shortest digits padded
        // with zeros, and nearer the value.
        char whole[512];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = d.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                d.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + d;
    }
    std::string scientific = d.substr(0, 1);
    if (n > 1) scientific += "." + d.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += power;
    return put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithWord(const char* first, const char* last, const char* word) {
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - first) < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = first[i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != word[i]) return false;
    }
    return true;
}

// The end of the longest number at `first` in from_chars's general form, or `first`.
const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (startsWithWord(p, last, "infinity")) return p + 8;
    if (startsWithWord(p, last, "inf")) return p + 3;
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        // "nan(chars)": the brackets belong to the number only when closed.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (isDigit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    int mantissaDigits = 0;
    while (p != last && isDigit(*p)) ++p, ++mantissaDigits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) ++p, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class T>
std::from_chars_result readNumber(const char* first, const char* last, T& value) {
    const char* end = numberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    const T read = readBack<T>(text.c_str());
    // Too large, or too small to be anything but zero: the value is left as it was.
    if (errno == ERANGE && (std::isinf(read) || read == 0))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, double value) {
    return writeShortest(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, float value) {
    return writeShortest(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return readNumber(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return readNumber(first, last, value);
}

}  // namespace eng
