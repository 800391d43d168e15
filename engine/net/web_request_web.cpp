// The browser's transfer: emscripten's fetch, whose callbacks come between frames on the
// page's one thread. The limits are counted here (the browser has only a time-out for the
// whole transfer) and end a transfer with the same texts as on desktop.

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/wall_clock.h"
#include "engine/net/web_transfer.h"

namespace eng::detail {

namespace {

// Joins the fields as name=value pairs with '&' between them, each name and value percent-encoded
// byte by byte. A field named "q" with the value "a b&c" becomes "q=a%20b%26c".
std::string formBody(const std::vector<FormField>& form) {
    auto encode = [](const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        // Unsigned, so that a byte of 128 or more neither reaches isalnum as a negative number nor
        // gives a negative index into hex.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                // The high four bits come first, then the low four: '&' is 0x26, which gives
                // "%26".
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
        return out;
    };
    std::string body;
    for (const FormField& field : form) {
        // Even a field with an empty name and value adds "=", so the body is empty only before the
        // first field.
        if (!body.empty()) body += '&';
        body += encode(field.name) + "=" + encode(field.value);
    }
    return body;
}

// A transfer ends in one of two ways: the browser's callbacks lead to finish(), or the interval
// timer finds a limit broken and calls fail(). Both fill response_ and then go through end().
// Everything runs on one thread, so the flags and counters need no atomics.
class FetchWebTransfer final : public WebTransfer {
public:
    FetchWebTransfer(const std::string& url, const std::optional<std::vector<FormField>>& form,
                     std::optional<std::filesystem::path> destination,
                     std::optional<TransferLimits> limits)
        : destination_(std::move(destination)), limits_(limits) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.userData = this;
        attr.onsuccess = [](emscripten_fetch_t* f) { self(f)->finish(f); };
        attr.onerror = [](emscripten_fetch_t* f) { self(f)->finish(f); };
        attr.onprogress = [](emscripten_fetch_t* f) { self(f)->progress(f); };
        if (form) {
            std::strcpy(attr.requestMethod, "POST");
            // Kept in a member because the fetch is given a pointer into it, which has to stay
            // valid while the request is under way.
            postBody_ = formBody(*form);
            attr.requestData = postBody_.data();
            attr.requestDataSize = postBody_.size();
            attr.requestHeaders = POST_HEADERS;
        } else {
            std::strcpy(attr.requestMethod, "GET");
        }
        // Both clocks start together, so the first low-speed window also covers the wait for an
        // answer.
        startedAt_ = lastCheckAt_ = emscripten_get_now();
        // The timer exists only when there are limits, which is why checkLimits() can read limits_
        // without testing it.
        if (limits_) limitCheck_ = emscripten_set_interval(onLimitCheck, 250, this);
        inFlight_.emplace();
        fetch_ = emscripten_fetch(&attr, url.c_str());
    }
    ~FetchWebTransfer() override {
        stopLimitCheck();
        // Closing a fetch in flight aborts it; its callbacks are not called after this.
        if (fetch_) emscripten_fetch_close(fetch_);
    }
    // The fetch and the timer both hold this object's address, so it must stay where it was made.
    FetchWebTransfer(const FetchWebTransfer&) = delete;
    FetchWebTransfer& operator=(const FetchWebTransfer&) = delete;

    bool done() const override { return done_; }
    std::int64_t bytesReceived() const override { return received_; }
    const WebResponse& response() const override { return response_; }

private:
    // Names and values alternate, and the null pointer ends the list.
    static constexpr const char* POST_HEADERS[] = {"Content-Type",
                                                   "application/x-www-form-urlencoded", nullptr};

    static FetchWebTransfer* self(emscripten_fetch_t* f) {
        return static_cast<FetchWebTransfer*>(f->userData);
    }

    void progress(emscripten_fetch_t* f) {
        // dataOffset is where the current chunk begins, so adding its length gives the total so
        // far: 4096 + 1024 = 5120 bytes. The value is assigned rather than added up.
        received_ = static_cast<std::int64_t>(f->dataOffset + f->numBytes);
        // Ready state 2 means the response headers have arrived. Once set, the flag stays set and
        // the connect limit no longer applies.
        answered_ = answered_ || f->readyState >= 2;
    }

    void finish(emscripten_fetch_t* f) {
        // A response already handed over must not change.
        if (done_) return;
        response_.status = f->status;
        const bool success = f->status >= 200 && f->status < 400;
        // Status 0 means that no HTTP answer came at all, so there is no status text to report.
        if (f->status == 0) {
            response_.error = "Could not connect to " + std::string(f->url);
        } else if (!success) {
            response_.error = "HTTP " + std::to_string(f->status) + " " + f->statusText;
        }
        received_ = static_cast<std::int64_t>(f->numBytes);
        if (destination_) {
            if (std::FILE* file = std::fopen(destination_->c_str(), "wb")) {
                const bool written = std::fwrite(f->data, 1, f->numBytes, file) == f->numBytes;
                // fclose can fail as well, when it flushes buffered bytes, so both results count.
                // An HTTP error found above is kept in preference to the write error.
                if (std::fclose(file) != 0 || !written)
                    if (response_.error.empty())
                        response_.error = "Failed writing received data to disk/application";
            } else {
                response_.error =
                    "Cannot write " + destination_->string() + ": " + std::strerror(errno);
            }
        } else {
            response_.body.assign(f->data, f->numBytes);
        }
        // Comes last, because closing the fetch frees the data and texts that were copied out of
        // it above.
        end(f);
    }

    // The limits as libcurl counts them: no answer within the connect time, or fewer bytes
    // than the low speed asks for over its time.
    static void onLimitCheck(void* data) { static_cast<FetchWebTransfer*>(data)->checkLimits(); }
    void checkLimits() {
        if (done_ || !fetch_) return;
        const double now = emscripten_get_now();
        const double connectMs = static_cast<double>(limits_->connectTimeout.count());
        // Either headers or body bytes count as having connected. As the timer runs every 250 ms,
        // a limit of 10000 ms takes effect at the first check after that time.
        if (!answered_ && received_ == 0 && now - startedAt_ > connectMs) {
            fail("Connection timed out after " +
                 std::to_string(static_cast<long>(now - startedAt_)) + " milliseconds");
            return;
        }
        const double windowMs =
            1000.0 * static_cast<double>(std::max<long long>(limits_->lowSpeedTime.count(), 1));
        // Windows follow one another rather than slide. With 15 s, a transfer that receives 1 MB
        // in its first second and then nothing passes the first window and fails at the end of the
        // second, about 30 s after the start.
        if (now - lastCheckAt_ >= windowMs) {
            // Divides by the time that really passed, as a timer can fire late. With a limit of
            // 1024, 9000 bytes in 15 s make 600 bytes a second and fail; 15360 bytes are just
            // enough.
            const double seconds = (now - lastCheckAt_) / 1000.0;
            if (static_cast<double>(received_ - bytesAtCheck_) / seconds <
                static_cast<double>(limits_->lowSpeedBytesPerSecond)) {
                fail("Operation too slow. Less than " +
                     std::to_string(limits_->lowSpeedBytesPerSecond) +
                     " bytes/sec transferred the last " +
                     std::to_string(limits_->lowSpeedTime.count()) + " seconds");
                return;
            }
            // Opens the next window, which counts only the bytes that arrive from here on.
            lastCheckAt_ = now;
            bytesAtCheck_ = received_;
        }
    }

    void fail(std::string error) {
        response_.error = std::move(error);
        end(fetch_);
    }

    // The common end of both paths. response_ has to be complete before the call, since done_
    // makes it readable, and callers must not use `f` afterwards.
    void end(emscripten_fetch_t* f) {
        stopLimitCheck();
        emscripten_fetch_close(f);
        fetch_ = nullptr;
        done_ = true;
        inFlight_.reset();
    }

    void stopLimitCheck() {
        if (limitCheck_) emscripten_clear_interval(limitCheck_);
        // Zero marks the timer as cleared, so the destructor can call this again after end()
        // without effect.
        limitCheck_ = 0;
    }

    std::optional<std::filesystem::path> destination_;
    std::optional<TransferLimits> limits_;
    std::string postBody_;
    emscripten_fetch_t* fetch_ = nullptr;
    long limitCheck_ = 0;
    double startedAt_ = 0;
    double lastCheckAt_ = 0;
    // The value of received_ when the current window opened; the difference between the two is
    // what the window has moved.
    std::int64_t bytesAtCheck_ = 0;
    std::int64_t received_ = 0;
    bool answered_ = false;
    bool done_ = false;
    WebResponse response_;
    std::optional<WallClockHold> inFlight_;
};

}  // namespace

std::unique_ptr<WebTransfer> startWebTransfer(
    const std::string& url, const std::optional<std::vector<FormField>>& form,
    const std::optional<std::filesystem::path>& destination,
    const std::optional<TransferLimits>& limits) {
    return std::make_unique<FetchWebTransfer>(url, form, destination, limits);
}

}  // namespace eng::detail
