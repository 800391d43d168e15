#pragma once
// The content server's command line.
//
//   content-server [--host H] [--port P] [--dir DIR] [--prefix /download/]...
//                  [--status FILE=CODE] [--delay FILE=MS] [--drop-after FILE=BYTES]
//                  [--length FILE=BYTES] [--stall FILE=BYTES]
//
// Files under DIR are served under every prefix (default "/"). A port of 0 takes a free
// one; the server prints "listening on HOST:PORT" once it accepts connections. The fault
// options name a file by its path under DIR and change how it is answered:
//   --status      answer with this status and no body
//   --delay       wait this long before answering
//   --drop-after  send this many bytes of the body, then close the connection
//   --length      announce this Content-Length while sending the file's own bytes: shorter
//                 cuts the body there, longer leaves the client waiting for bytes that
//                 never come until the connection closes
//   --stall       send the headers and this many bytes of the body, then nothing more,
//                 holding the connection open until the server stops (each stalled
//                 answer keeps one of the server's threads)

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content_server {

struct Fault {
    std::optional<int> status;
    std::optional<int> delayMs;
    std::optional<std::size_t> dropAfter;
    std::optional<std::size_t> length;
    std::optional<std::size_t> stallAfter;
};

struct Options {
    std::string host = "127.0.0.1";
    int port = 8765;
    std::string dir = ".";
    std::vector<std::string> prefixes;
    std::map<std::string, Fault> faults;
};

// Throws std::invalid_argument with a message for the user.
Options parseOptions(int argc, char** argv);

}  // namespace content_server
