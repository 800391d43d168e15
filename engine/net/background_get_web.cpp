/*
 * Starts the GET as an Emscripten fetch and handles success and failure in one callback. `done`
 * travels on the heap as the fetch's userData until answer() takes it back.
 */
#include "engine/net/background_get.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace eng {

namespace {

struct PendingGet {
    std::function<void(const WebResponse&)> done;
};

void answer(emscripten_fetch_t* fetch) {
    // Takes over what getInBackground() allocated, so it is freed on return.
    std::unique_ptr<PendingGet> pending(static_cast<PendingGet*>(fetch->userData));
    WebResponse response;
    response.status = fetch->status;
    if (fetch->status >= 200 && fetch->status < 400)
        response.body.assign(fetch->data, fetch->numBytes);
    else if (fetch->status == 0)
        response.error = "Could not get " + std::string(fetch->url) + " in time";
    else
        response.error = "HTTP " + std::to_string(fetch->status) + " " + fetch->statusText;
    // Closing frees the fetch with its data and url, so the response must have its copies by now.
    emscripten_fetch_close(fetch);
    pending->done(response);
}

}  // namespace

void getInBackground(const std::string& url, std::chrono::milliseconds timeout,
                     std::function<void(const WebResponse&)> done) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Without this flag the body would not be in `data` when answer() runs.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout.count());
    attr.userData = new PendingGet{std::move(done)};
    attr.onsuccess = answer;
    attr.onerror = answer;
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace eng
