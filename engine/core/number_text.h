#pragma once
// Floating-point numbers to and from text, with std::to_chars's and std::from_chars's
// results (the shortest text that reads back as the same number; the same accepted forms,
// "C" locale, no leading blanks or '+'), for standard libraries that have them only for
// whole numbers.

#include <charconv>
#include <type_traits>

namespace eng {

// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter
// (fixed on a tie), as std::to_chars(first, last, value) writes it.
std::to_chars_result floatToChars(char* first, char* last, double value);
std::to_chars_result floatToChars(char* first, char* last, float value);

// Reads a number at `first` as std::from_chars(first, last, value) does (general format).
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);

// std::to_chars and std::from_chars for any number: whole numbers go to the standard ones.
template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T>)
        return floatToChars(first, last, value);
    else
        return std::to_chars(first, last, value);
}
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return floatFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

}  // namespace eng
