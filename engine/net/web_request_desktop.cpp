// The desktop's transfer: libcurl on a thread of its own, which the frames poll.

#include <curl/curl.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/wall_clock.h"
#include "engine/net/curl_transfer.h"
#include "engine/net/web_transfer.h"

namespace eng::detail {

namespace {

// The worker alone writes response_, and not again once done_ is set; from then on the polling
// thread may read it. abort_ is the signal in the other direction.
class CurlWebTransfer final : public WebTransfer {
public:
    explicit CurlWebTransfer(std::unique_ptr<CurlTransfer> transfer)
        : transfer_(std::move(transfer)) {
        multi_ = curl_multi_init();
        if (!multi_) throw std::runtime_error("libcurl could not make a request");
        // Taken before the worker starts, because the worker resets it at the end and could
        // otherwise do so before it was set.
        inFlight_.emplace();
        worker_ = std::thread([this] { run(); });
    }
    ~CurlWebTransfer() override {
        // The flag is set before the wakeup, so a worker roused from its poll sees it at once. The
        // multi handle is taken apart only after join(), since the worker uses it until run() is
        // over.
        abort_.store(true);
        curl_multi_wakeup(multi_);
        worker_.join();
        curl_multi_remove_handle(multi_, transfer_->handle());
        curl_multi_cleanup(multi_);
    }
    CurlWebTransfer(const CurlWebTransfer&) = delete;
    CurlWebTransfer& operator=(const CurlWebTransfer&) = delete;

    bool done() const override { return done_.load(std::memory_order_acquire); }
    std::int64_t bytesReceived() const override { return transfer_->bytesReceived(); }
    const WebResponse& response() const override { return response_; }

private:
    void run() {
        int code = CURLE_OK;
        if (transfer_->prepare()) {
            curl_multi_add_handle(multi_, transfer_->handle());
            int running = 1;
            while (running > 0 && !abort_.load()) {
                if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
                // Sleeps until there is socket activity, a wakeup, or 1000 ms have passed. A
                // wakeup sent between the check of abort_ and this call is not lost: it makes the
                // poll return at once.
                if (running > 0) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
            }
            int left = 0;
            // Stands unless libcurl reports the transfer as finished, so a loop left through
            // abort_ or a failed perform counts as aborted.
            code = CURLE_ABORTED_BY_CALLBACK;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
                if (msg->msg == CURLMSG_DONE) code = msg->data.result;
        }
        response_ = transfer_->finish(code);
        // Pairs with the acquire load in done(): a thread that reads true also sees the complete
        // response_ written above.
        done_.store(true, std::memory_order_release);
        // After done: the loop never makes a frame unpaced while the request still looks busy.
        inFlight_.reset();
    }

    std::unique_ptr<CurlTransfer> transfer_;
    CURLM* multi_ = nullptr;
    std::atomic<bool> abort_{false};
    std::atomic<bool> done_{false};
    WebResponse response_;
    // Taken at the start, let go by the worker as the transfer ends.
    std::optional<WallClockHold> inFlight_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<WebTransfer> startWebTransfer(
    const std::string& url, const std::optional<std::vector<FormField>>& form,
    const std::optional<std::filesystem::path>& destination,
    const std::optional<TransferLimits>& limits) {
    // The settings go in before CurlWebTransfer is made, as its constructor already starts the
    // thread.
    auto transfer = std::make_unique<CurlTransfer>(url, form);
    if (destination) transfer->setDestinationFile(*destination);
    if (limits) transfer->setLimits(*limits);
    return std::make_unique<CurlWebTransfer>(std::move(transfer));
}

}  // namespace eng::detail
