#pragma once
// The content of the crash test's document after its flush number n: a payload whose
// length and letter change with n, so that a torn or mixed write cannot pass for a whole one.

#include <string>

namespace SaveCrash {

constexpr const char* DOCUMENT = "crash";

inline std::string payloadFor(int n) {
    const auto length = static_cast<std::size_t>(1 + (n * 7919) % 6000);
    return std::string(length, static_cast<char>('a' + n % 26));
}

}  // namespace SaveCrash
