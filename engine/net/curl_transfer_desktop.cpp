/*
 * Carries one libcurl request from set-up to outcome. The constructor sets the options, prepare()
 * opens the destination if there is one, and while the caller performs the handle libcurl feeds
 * onHeader() and onBody(), which gather the status line, the body and the byte count. finish()
 * turns these and the result code into a response; it moves the body out, so it is called once per
 * transfer.
 */
#include "engine/net/curl_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace eng::detail {
namespace {

constexpr std::size_t RECEIVE_BUFFER_BYTES = 512 * 1024;

// Requests may start on several threads at once, and call_once makes the others wait for the
// first. If the initialisation throws, the next request tries it again.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl could not be initialised");
    });
}

// Keeps a field's own '&' and '=' from splitting the form: "a b&c" becomes "a%20b%26c".
std::string escaped(CURL* easy, const std::string& text) {
    char* e = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    std::string out = e ? e : "";
    // The string belongs to libcurl's allocator; null is accepted.
    curl_free(e);
    return out;
}

// "HTTP/1.1 404 Not Found\r\n" loses its line end, so it can serve as error text.
std::string trimmed(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line;
}

}  // namespace

CurlTransfer::CurlTransfer(const std::string& url,
                           const std::optional<std::vector<FormField>>& form) {
    initialiseCurlOnce();
    easy_ = curl_easy_init();
    if (!easy_) throw std::runtime_error("libcurl could not make a request");
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);  // transfers run on threads of their own
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "tavro/" TAVRO_VERSION);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    // Large reads: lesson videos are tens of megabytes, and each callback is a write.
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, static_cast<long>(RECEIVE_BUFFER_BYTES));
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    // libcurl keeps this raw pointer, and errorText_'s above, so the object must stay at its
    // address while the handle is in use.
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    if (form) {
        for (const FormField& f : *form) {
            if (!postFields_.empty()) postFields_ += '&';
            postFields_ += escaped(easy_, f.name) + '=' + escaped(easy_, f.value);
        }
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(postFields_.size()));
        // libcurl does not copy these bytes, hence the member that outlives the constructor.
        // Setting them also makes the request a POST, even when the form is empty.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, postFields_.c_str());
    }
}

CurlTransfer::~CurlTransfer() {
    // Still open only when finish() was not reached after prepare().
    if (file_) std::fclose(file_);
    curl_easy_cleanup(easy_);
}

void CurlTransfer::setTimeout(std::chrono::milliseconds timeout) {
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
}

void CurlTransfer::setLimits(const TransferLimits& limits) {
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    // Raised to at least 1 s, since 0 would switch libcurl's low-speed check off.
    curl_easy_setopt(
        easy_, CURLOPT_LOW_SPEED_TIME,
        static_cast<long>(std::max<std::chrono::seconds::rep>(limits.lowSpeedTime.count(), 1)));
}

bool CurlTransfer::prepare() {
    if (!destination_) return true;
    file_ = std::fopen(destination_->c_str(), "wb");
    if (file_) {
        // Must come before the first write to the file.
        std::setvbuf(file_, nullptr, _IOFBF, RECEIVE_BUFFER_BYTES);
        return true;
    }
    openError_ = "Cannot write " + destination_->string() + ": " + std::strerror(errno);
    return false;
}

std::size_t CurlTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    const std::size_t n = size * count;
    if (t->file_) {
        if (std::fwrite(data, 1, n, t->file_) != n) return 0;  // libcurl fails the transfer
    } else {
        t->body_.append(data, n);
    }
    // Added once the bytes are stored, so a failed write counts nothing. Relaxed order is enough
    // for a bare count that guards no other data.
    t->received_.fetch_add(static_cast<std::int64_t>(n), std::memory_order_relaxed);
    return n;
}

// libcurl passes one header line per call without a terminating zero, so the length goes along
// with the data.
std::size_t CurlTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    const std::size_t n = size * count;
    // The last status line wins (an interim "100 Continue" comes first).
    if (n > 5 && std::memcmp(data, "HTTP/", 5) == 0) t->statusLine_ = trimmed(std::string(data, n));
    return n;
}

WebResponse CurlTransfer::finish(int curlCode) {
    WebResponse r;
    if (file_) {
        // Closing flushes the buffer, so a full disk may show only here; the line below turns that
        // into a failed transfer.
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!closed && curlCode == CURLE_OK) curlCode = CURLE_WRITE_ERROR;
    }
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(body_);
    // The first cause wins: a file that did not open, then libcurl's own failure, then the status.
    // A 404 arrives with CURLE_OK and keeps its body beside the error.
    if (!openError_.empty()) {
        r.error = openError_;
    } else if (curlCode != CURLE_OK) {
        // The buffer can be empty, as after a failed close, so libcurl's general text for the code
        // stands in.
        r.error = errorText_[0] ? errorText_ : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (r.status >= 400) {
        r.error = statusLine_.empty() ? "HTTP status " + std::to_string(r.status) : statusLine_;
    }
    return r;
}

}  // namespace eng::detail
