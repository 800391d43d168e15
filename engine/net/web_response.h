#pragma once
// What a web request sends besides its address, and what comes back.

#include <string>

namespace eng {

struct FormField {
    std::string name;
    std::string value;
};

// The outcome of a finished transfer.
struct WebResponse {
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string error;  // empty on success; set on a network error or a status of 400 or more
    std::string body;   // the body received (empty when it went to a file)
    bool ok() const { return error.empty(); }
};

}  // namespace eng
