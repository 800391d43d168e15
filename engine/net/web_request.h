#pragma once
// An asynchronous HTTP request, polled by the main thread once per frame.
//
//   eng::WebRequest request("http://127.0.0.1:8765/list.json");
//   request.send();                        // the transfer runs on a thread of its own
//   co_await eng::until([&] { return request.isDone(); });
//   if (request.response().ok()) use(request.response().body);
//
// A POST sends form fields URL-encoded. The body is kept in memory, or streamed into a
// file set before send(). bytesReceived() counts body bytes as they arrive. The response
// is handed over when isDone() turns true and stays unchanged after that. Destroying a
// request that is still running aborts its transfer at once and waits for its thread.
//
// Redirects are not followed, and without setLimits() nothing ends a transfer that has
// stalled: libcurl's defaults. With limits, a connection that takes too long or a transfer
// that has stalled ends as an error (transfer_limits.h). From send() until the transfer has
// ended the request holds the wall clock (wall_clock.h): a headless run does not step game
// time ahead of the network, nor ahead of the limits' real-time counts.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/wall_clock.h"
#include "engine/net/curl_transfer.h"
#include "engine/net/transfer_limits.h"

typedef void CURLM;

namespace eng {

class WebRequest {
public:
    // A GET of `url`.
    explicit WebRequest(std::string url);
    // A POST of `form` to `url`.
    WebRequest(std::string url, std::vector<FormField> form);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isPost() const { return form_.has_value(); }

    // Streams the body into `file` (created or truncated) instead of memory; before send().
    void setDestinationFile(std::filesystem::path file);
    // Ends a transfer that cannot connect or has stalled; before send().
    void setLimits(const TransferLimits& limits);
    // Starts the transfer; a request is sent once.
    void send();

    bool isSent() const { return worker_.joinable(); }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Body bytes received so far; 0 before send().
    std::int64_t bytesReceived() const { return transfer_ ? transfer_->bytesReceived() : 0; }
    // The outcome; read it once isDone() is true.
    const WebResponse& response() const { return response_; }

private:
    void run();

    std::string url_;
    std::optional<std::vector<FormField>> form_;
    std::optional<std::filesystem::path> destination_;
    std::optional<TransferLimits> limits_;
    std::unique_ptr<detail::CurlTransfer> transfer_;
    CURLM* multi_ = nullptr;
    std::atomic<bool> abort_{false};
    std::atomic<bool> done_{false};
    WebResponse response_;
    // Taken by send(), let go by the worker as the transfer ends.
    std::optional<WallClockHold> inFlight_;
    std::thread worker_;
};

}  // namespace eng
