/*
 * Drives one CurlTransfer through a libcurl multi handle on a worker thread. send() builds what
 * the worker uses and then starts it; run() stores the response and sets done_, which tells the
 * main thread that it may read it.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <stdexcept>

namespace eng {

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::WebRequest(std::string url, std::vector<FormField> form)
    : url_(std::move(url)), form_(std::move(form)) {}

WebRequest::~WebRequest() {
    if (worker_.joinable()) {
        abort_.store(true);
        // Ends the worker's poll early; a wakeup that comes just before the poll makes it return
        // at once, so it is not lost.
        curl_multi_wakeup(multi_);
        worker_.join();
    }
    if (multi_) {
        // Only after the join, as the worker uses both handles until then, and before transfer_
        // frees the easy handle.
        curl_multi_remove_handle(multi_, transfer_->handle());
        curl_multi_cleanup(multi_);
    }
}

void WebRequest::setDestinationFile(std::filesystem::path file) {
    if (isSent()) throw std::logic_error("WebRequest: the destination is set before send()");
    destination_ = std::move(file);
}

void WebRequest::setLimits(const TransferLimits& limits) {
    if (isSent()) throw std::logic_error("WebRequest: the limits are set before send()");
    limits_ = limits;
}

void WebRequest::send() {
    if (isSent()) throw std::logic_error("WebRequest: a request is sent once");
    transfer_ = std::make_unique<detail::CurlTransfer>(url_, form_);
    if (destination_) transfer_->setDestinationFile(*destination_);
    if (limits_) transfer_->setLimits(*limits_);
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl could not make a request");
    // Taken before the thread starts, because run() lets it go.
    inFlight_.emplace();
    worker_ = std::thread([this] { run(); });
}

void WebRequest::run() {
    int code = CURLE_OK;
    if (transfer_->prepare()) {
        curl_multi_add_handle(multi_, transfer_->handle());
        int running = 1;
        while (running > 0 && !abort_.load()) {
            if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
            if (running > 0) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        // Stands when no finished message is found, so an aborted transfer ends as an error.
        code = CURLE_ABORTED_BY_CALLBACK;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
            if (msg->msg == CURLMSG_DONE) code = msg->data.result;
    }
    response_ = transfer_->finish(code);
    // The release pairs with the acquire in isDone(): a thread that sees true also sees the whole
    // response_.
    done_.store(true, std::memory_order_release);
    // After done: the loop never makes a frame unpaced while the request still looks busy.
    inFlight_.reset();
}

}  // namespace eng
