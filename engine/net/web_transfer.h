#pragma once
// The platform's side of a web request (web_request.h): one transfer in flight, made by
// startWebTransfer, which each platform's file defines (libcurl on a thread of its own in
// web_request_desktop.cpp, the browser's fetch in web_request_web.cpp).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/transfer_limits.h"
#include "engine/net/web_response.h"

namespace eng::detail {

class WebTransfer {
public:
    virtual ~WebTransfer() = default;
    // The response is in and stays as it is.
    virtual bool done() const = 0;
    virtual std::int64_t bytesReceived() const = 0;
    virtual const WebResponse& response() const = 0;
};

// Starts the transfer; destroying it aborts a transfer still running.
std::unique_ptr<WebTransfer> startWebTransfer(
    const std::string& url, const std::optional<std::vector<FormField>>& form,
    const std::optional<std::filesystem::path>& destination,
    const std::optional<TransferLimits>& limits);

}  // namespace eng::detail
