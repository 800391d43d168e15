/*
 * Performs one GET on the calling thread, holding the wall clock until the response is built.
 */
#include "engine/net/blocking_get.h"

#include <curl/curl.h>

#include "engine/core/wall_clock.h"

namespace eng {

WebResponse blockingGet(const std::string& url, std::chrono::milliseconds timeout) {
    const WallClockHold inFlight;
    detail::CurlTransfer transfer(url, std::nullopt);
    transfer.setTimeout(timeout);
    // If prepare() fails nothing is sent, and finish() puts the kept error before this CURLE_OK.
    const int code = transfer.prepare() ? curl_easy_perform(transfer.handle()) : CURLE_OK;
    return transfer.finish(code);
}

}  // namespace eng
