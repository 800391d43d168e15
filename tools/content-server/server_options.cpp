/*
 * Turns the command line into Options in one pass from left to right, where each flag takes the
 * argument after it as its value. The first mistake throws, so a caller gets either complete
 * options or an exception. Fault flags are gathered by file name, which lets several of them shape
 * the answer for one file.
 */
#include "tools/content-server/server_options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace content_server {
namespace {

// The whole text must be a number that fits T and is not negative: "", "12x", "-1" and values too
// large are all refused.
template <class T>
T number(std::string_view flag, std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < T{})
        throw std::invalid_argument(std::string(flag) + " needs a number, not \"" +
                                    std::string(text) + "\"");
    return value;
}

// "FILE=VALUE" split at its last '='.
std::pair<std::string, std::string_view> fileAndValue(std::string_view flag,
                                                      std::string_view text) {
    // Splitting at the last '=' lets a file name contain one: "a=b.mp4=404" gives "a=b.mp4" and
    // "404". An empty value passes here and is refused by number().
    const auto eq = text.rfind('=');
    if (eq == std::string_view::npos || eq == 0)
        throw std::invalid_argument(std::string(flag) + " needs FILE=VALUE");
    return {std::string(text.substr(0, eq)), text.substr(eq + 1)};
}

}  // namespace

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Checked before the flag is recognised, so an unknown flag in last place is also reported
        // as needing a value.
        if (i + 1 >= argc) throw std::invalid_argument(std::string(flag) + " needs a value");
        const std::string_view value = argv[++i];
        if (flag == "--host") {
            o.host = value;
        } else if (flag == "--port") {
            o.port = number<int>(flag, value);
        } else if (flag == "--dir") {
            o.dir = value;
        } else if (flag == "--prefix") {
            std::string p(value);
            // "download" becomes "/download/" and an empty value becomes "/". The front is done
            // first, so the string is not empty when back() is called.
            if (p.empty() || p.front() != '/') p.insert(p.begin(), '/');
            if (p.back() != '/') p += '/';
            o.prefixes.push_back(p);
        } else if (flag == "--status" || flag == "--delay" || flag == "--drop-after" ||
                   flag == "--length" || flag == "--stall") {
            auto [file, n] = fileAndValue(flag, value);
            // Finds the file's entry or creates it, so --delay and --drop-after for one file fill
            // the same Fault.
            Fault& f = o.faults[file];
            if (flag == "--status") f.status = number<int>(flag, n);
            if (flag == "--delay") f.delayMs = number<int>(flag, n);
            if (flag == "--drop-after") f.dropAfter = number<std::size_t>(flag, n);
            if (flag == "--length") f.length = number<std::size_t>(flag, n);
            if (flag == "--stall") f.stallAfter = number<std::size_t>(flag, n);
        } else {
            throw std::invalid_argument("unknown option " + std::string(flag));
        }
    }
    if (o.prefixes.empty()) o.prefixes.push_back("/");
    return o;
}

}  // namespace content_server
