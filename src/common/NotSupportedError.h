#pragma once
// Raised by operations that a type offers for its interface's sake but cannot carry out.

#include <stdexcept>

namespace TavroUtils::Common {

class NotSupportedError : public std::logic_error {
public:
    NotSupportedError() : std::logic_error("Specified method is not supported.") {}
};

}  // namespace TavroUtils::Common
