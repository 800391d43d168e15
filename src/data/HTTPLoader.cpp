/*
 * Builds the request URL and runs one web request as a coroutine, which waits for its completion
 * and then hands the outcome to the listeners.
 */
#include "src/data/HTTPLoader.h"

#include "engine/core/random.h"
#include "engine/core/static_reset.h"

namespace TavroUtils::Data {

bool HTTPLoader::forceNoCache = false;

ENG_STATIC_RESET([] { HTTPLoader::forceNoCache = false; });

HTTPLoader::HTTPLoader(const std::string& address) : url(address) {
    if (!forceNoCache) return;
    const int r = eng::random().range(1, 9999);
    // An address that already has a query is extended: with r = 57, "a?b=1" becomes "a?b=1&r=57".
    url += (address.find('?') != std::string::npos ? "&r=" : "?r=") + std::to_string(r);
}

HTTPLoader::HTTPLoader(const std::string& address, std::vector<eng::FormField> data)
    : HTTPLoader(address) {
    formData = std::move(data);
}

eng::Task HTTPLoader::load() {
    // lock() gives null instead of throwing when no shared_ptr owns the loader.
    const std::shared_ptr<HTTPLoader> keepAlive = weak_from_this().lock();
    co_await eng::endOfFrame();
    // Form data, download file and limits are read after the first wait, so changes made before
    // then still count.
    loader = formData ? std::make_unique<eng::WebRequest>(url, *formData)
                      : std::make_unique<eng::WebRequest>(url);
    if (downloadFile) loader->setDestinationFile(*downloadFile);
    loader->setLimits(limits);
    loader->send();
    co_await eng::until([this] { return loader->isDone(); });
    co_await eng::wait(0.5f);
    if (!LoadComplete.hasListeners()) co_return;
    LoadComplete.raise(*this, result());
}

HTTPResult HTTPLoader::result() const {
    const eng::WebResponse& response = loader->response();
    HTTPResult r;
    // The bytes are kept even for a failed request, while content is filled only on success.
    if (!downloadFile) r.bytes.emplace(response.body.begin(), response.body.end());
    if (response.ok()) {
        if (!downloadFile) r.content = response.body;
    } else {
        r.error = response.error;
    }
    return r;
}

}  // namespace TavroUtils::Data
