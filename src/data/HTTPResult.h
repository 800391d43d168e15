#pragma once
// What one HTTP load came to: the body as text and as bytes, or an error text. A user
// tells success by an empty error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TavroUtils::Data {

class HTTPResult {
public:
    // The body decoded as text; empty when the request failed.
    std::string content;
    // The request's error text; empty on success.
    std::string error;
    // The body as raw bytes; none when the request kept no body in memory.
    std::optional<std::vector<std::uint8_t>> bytes;
};

}  // namespace TavroUtils::Data
