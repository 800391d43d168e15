#pragma once
// Limits that end a transfer which cannot get going or has stalled, so that no request
// waits for ever on a server that stopped answering. Both are counted in real time, by
// libcurl; a transfer they end fails with its time-out as the error text.
//
//   request.setLimits({.connectTimeout = 10s, .lowSpeedBytesPerSecond = 1024,
//                      .lowSpeedTime = 15s});

#include <chrono>

namespace eng {

struct TransferLimits {
    // Longest wait for the connection to the server.
    std::chrono::milliseconds connectTimeout{10000};
    // A transfer that moves fewer bytes a second than this for `lowSpeedTime` fails; from
    // the request sent on, so a server that never answers counts as stalled too.
    long lowSpeedBytesPerSecond = 1024;
    // Whole seconds (libcurl's unit), at least one.
    std::chrono::seconds lowSpeedTime{15};
};

}  // namespace eng
