#pragma once
// An asynchronous HTTP request, polled by the main thread once per frame.
//
//   eng::WebRequest request("http://127.0.0.1:8765/list.json");
//   request.send();                        // the transfer runs beside the frames
//   co_await eng::until([&] { return request.isDone(); });
//   if (request.response().ok()) use(request.response().body);
//
// A POST sends form fields URL-encoded. The body is kept in memory, or streamed into a
// file set before send(). bytesReceived() counts body bytes as they arrive. The response
// is handed over when isDone() turns true and stays unchanged after that. Destroying a
// request that is still running aborts its transfer at once.
//
// The transfer is the platform's: libcurl on a thread of its own on desktop
// (web_request_desktop.cpp), the browser's fetch in the page (web_request_web.cpp).
//
// Redirects are not followed (the browser follows them itself), and without setLimits()
// nothing ends a transfer that has stalled. With limits, a connection that takes too long or a
// transfer that has stalled ends as an error (transfer_limits.h). From send() until the transfer
// has ended the request holds the wall clock (wall_clock.h): a headless run does not step game time
// ahead of the network, nor ahead of the limits' real-time counts.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/transfer_limits.h"
#include "engine/net/web_response.h"

namespace eng {

namespace detail {
class WebTransfer;
}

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

    bool isSent() const { return transfer_ != nullptr; }
    bool isDone() const;
    // Body bytes received so far; 0 before send().
    std::int64_t bytesReceived() const;
    // The outcome; read it once isDone() is true.
    const WebResponse& response() const;

private:
    std::string url_;
    std::optional<std::vector<FormField>> form_;
    std::optional<std::filesystem::path> destination_;
    std::optional<TransferLimits> limits_;
    std::unique_ptr<detail::WebTransfer> transfer_;
};

}  // namespace eng
