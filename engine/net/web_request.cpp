/*
 * Guards the one-time setup of a request and forwards polling to the platform's transfer. Settings
 * gather in members until send() passes them to startWebTransfer, and the pointer it returns
 * doubles as the sent flag. From then on completion, byte count and response come straight from
 * that transfer.
 */
#include "engine/net/web_request.h"

#include <stdexcept>

#include "engine/net/web_transfer.h"

namespace eng {

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::WebRequest(std::string url, std::vector<FormField> form)
    : url_(std::move(url)), form_(std::move(form)) {}

// Defined here, where WebTransfer is a complete type, as the unique_ptr needs that to delete it.
WebRequest::~WebRequest() = default;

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
    transfer_ = detail::startWebTransfer(url_, form_, destination_, limits_);
}

bool WebRequest::isDone() const {
    return transfer_ && transfer_->done();
}

std::int64_t WebRequest::bytesReceived() const {
    return transfer_ ? transfer_->bytesReceived() : 0;
}

const WebResponse& WebRequest::response() const {
    // Stands in before send(), when there is no transfer to refer to; its ok() is true, so ok()
    // alone does not show that a request has finished.
    static const WebResponse none;
    return transfer_ ? transfer_->response() : none;
}

}  // namespace eng
