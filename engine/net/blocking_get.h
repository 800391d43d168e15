#pragma once
// A GET that blocks the calling thread until the answer is in or `timeout` has passed;
// for worker threads, never the main thread. A time-out, a network error or a status of
// 400 or more comes back as the response's error text. The call holds the wall clock
// (wall_clock.h) while it waits.

#include <chrono>
#include <string>

#include "engine/net/curl_transfer.h"

namespace eng {

WebResponse blockingGet(const std::string& url, std::chrono::milliseconds timeout);

}  // namespace eng
