#pragma once
// One HTTP transfer over a libcurl easy handle: the body goes into memory or into a file,
// the count of body bytes received can be read from any thread, and the outcome is turned
// into a status and an error text. Shared by the asynchronous and the blocking request.
//
// Only http and https are allowed; redirects are not followed and no time-out or limit
// applies unless one is set (libcurl's defaults).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/transfer_limits.h"
#include "engine/net/web_response.h"

typedef void CURL;

namespace eng {

namespace detail {

class CurlTransfer {
public:
    // Without `form` a GET; with it a POST of the fields, URL-encoded.
    CurlTransfer(const std::string& url, const std::optional<std::vector<FormField>>& form);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Streams the body into `file` (created or truncated) instead of memory.
    void setDestinationFile(std::filesystem::path file) { destination_ = std::move(file); }
    void setTimeout(std::chrono::milliseconds timeout);
    void setLimits(const TransferLimits& limits);

    CURL* handle() const { return easy_; }
    // Opens the destination; false (with the error kept for finish()) when it cannot.
    bool prepare();
    // The outcome, from libcurl's result code; closes the destination.
    WebResponse finish(int curlCode);

    std::int64_t bytesReceived() const { return received_.load(std::memory_order_relaxed); }

private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);

    CURL* easy_ = nullptr;
    std::string postFields_;
    std::optional<std::filesystem::path> destination_;
    std::FILE* file_ = nullptr;
    std::string openError_;
    std::string body_;
    std::string statusLine_;
    char errorText_[256] = {};
    std::atomic<std::int64_t> received_{0};
};

}  // namespace detail
}  // namespace eng
