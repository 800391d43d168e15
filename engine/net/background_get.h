#pragma once
// A GET answered away from the frames: `done` gets the response when the answer is in, or
// when `timeout` has passed (then as an error). On desktop the request blocks a thread of
// its own and `done` runs on that thread (background_get_desktop.cpp); in the browser it is
// the page's fetch and `done` runs between frames on the page's thread
// (background_get_web.cpp). Either way `done` hands its result over as to another thread.

#include <chrono>
#include <functional>
#include <string>

#include "engine/net/web_response.h"

namespace eng {

void getInBackground(const std::string& url, std::chrono::milliseconds timeout,
                     std::function<void(const WebResponse&)> done);

}  // namespace eng
