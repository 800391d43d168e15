// The number texts must be those of the standard library's std::to_chars and
// std::from_chars, which the desktop build has: compared here on chosen and random values.

#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The unsigned integer as wide as T, 32 bits for float and 64 for double, because std::bit_cast
// only accepts types of equal size.
template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// The written text has no terminating zero, so the string is built from the start of the buffer
// and the returned end pointer. Sixty-four bytes hold the shortest text of any double.
template <class T>
std::string ours(T value) {
    char buffer[64];
    const auto [end, error] = eng::floatToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

template <class T>
std::string standard(T value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The constants are rounded to T first, so T(0.1) is a different number for float and double and
// each type is tested on its own neighbours. Negative zero is listed because its sign must survive
// as "-0".
template <class T>
std::vector<T> chosenValues() {
    using limits = std::numeric_limits<T>;
    std::vector<T> values = {T(0),
                             -T(0),
                             T(1),
                             T(-1),
                             T(0.1),
                             T(0.5),
                             T(1.5),
                             T(2.75),
                             T(100),
                             T(1e7),
                             T(123456789),
                             T(1e8),
                             T(1e15),
                             T(1e16),
                             T(1e20),
                             T(1e-4),
                             T(1.5e-4),
                             T(0.001),
                             T(1e-5),
                             T(3.14159),
                             T(1) / 3,
                             T(2) / 3,
                             limits::max(),
                             limits::lowest(),
                             limits::min(),
                             limits::denorm_min(),
                             limits::epsilon(),
                             limits::infinity(),
                             -limits::infinity()};
    // The powers of two have an uneven neighbourhood, the hard case for shortest texts.
    for (int e = limits::min_exponent - limits::digits; e < limits::max_exponent; ++e)
        values.push_back(std::ldexp(T(1), e));
    // Short decimals from 0.01 to 10, most of them not exact in binary, whose texts must still
    // come out short: 7 / 100 as "0.07".
    for (int i = 1; i <= 1000; ++i) values.push_back(T(i) / 100);
    return values;
}

template <class T>
void expectSameTexts() {
    for (T value : chosenValues<T>()) EXPECT_EQ(ours(value), standard(value)) << standard(value);
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // Random bits rather than random numbers reach all magnitudes, subnormals included. For
        // float the cast keeps the low 32 bits.
        const T value = std::bit_cast<T>(static_cast<BitsOf<T>>(random()));
        if (std::isnan(value)) continue;
        // ASSERT leaves this function at the first mismatch instead of reporting up to 100000 of
        // them; the caller still goes on to the next type.
        ASSERT_EQ(ours(value), standard(value));
    }
}

TEST(NumberTextTest, WritesTheStandardShortestText) {
    expectSameTexts<double>();
    expectSameTexts<float>();
    EXPECT_EQ(ours(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(NumberTextTest, ReportsAShortBuffer) {
    char buffer[4];
    // "3.14159" takes seven characters and the buffer has four. On failure the end pointer is the
    // buffer's end, as with std::to_chars.
    const auto result = eng::floatToChars(buffer, buffer + sizeof buffer, 3.14159);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

template <class T>
void expectSameReading(std::string_view text) {
    // Both start at 42, so a failed read that changes the value on one side only shows up in the
    // comparison below.
    T mine = T(42);
    T theirs = T(42);
    const auto a = eng::floatFromChars(text.data(), text.data() + text.size(), mine);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << text;
    // Where reading stopped matters as much as the value: "12px" stops at offset 2, and "1e+" at
    // 1, since an exponent without digits is not part of the number.
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
    // NaN is matched only as NaN, whatever its bits. Other values are compared by bits, which
    // tells -0 from 0 where == would not.
    if (std::isnan(theirs))
        EXPECT_TRUE(std::isnan(mine)) << text;
    else
        EXPECT_EQ(std::bit_cast<BitsOf<T>>(mine), std::bit_cast<BitsOf<T>>(theirs)) << text;
}

TEST(NumberTextTest, ReadsWhatTheStandardReads) {
    const char* texts[] = {"0",
                           "-0",
                           "1.5",
                           "12px",
                           "3.",
                           ".5",
                           ".",
                           "-",
                           "+1",
                           " 1",
                           "1e5",
                           "1E-3",
                           "1e",
                           "1e+",
                           "2e-x",
                           "0x1A",
                           "inf",
                           "-INF",
                           "infinity",
                           "infinit",
                           "nan",
                           "NaN(1)",
                           "nan(",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "1e-310",
                           "007",
                           "1.25e2.5",
                           "",
                           "abc",
                           "0.30000000000000004",
                           "340282356779733661637539395458142568448"};
    for (const char* text : texts) {
        // The same text can end differently by type: "1e-310" is a subnormal double but out of
        // range for float.
        expectSameReading<double>(text);
        expectSameReading<float>(text);
    }
}

}  // namespace
