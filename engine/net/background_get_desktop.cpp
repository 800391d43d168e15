/*
 * Runs each GET on a detached thread, which nothing joins or cancels.
 */
#include "engine/net/background_get.h"

#include <thread>

#include "engine/net/blocking_get.h"

namespace eng {

void getInBackground(const std::string& url, std::chrono::milliseconds timeout,
                     std::function<void(const WebResponse&)> done) {
    // The url is copied, as the thread may outlive the caller's string.
    std::thread([url, timeout, done = std::move(done)] {
        done(blockingGet(url, timeout));
    }).detach();
}

}  // namespace eng
