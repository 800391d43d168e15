#pragma once
// Fetches one URL with the engine's asynchronous web request and reports the outcome once,
// through LoadComplete, no earlier than half a second after the request has finished. Its
// user starts load() as a task on a scene object of its own; the task ends with that
// object, and LoadComplete is then never raised.
//
// Held by a shared_ptr, a loader stays alive until its task ends, so a listener may drop
// it inside LoadComplete.
//
// With a download file set, the body is streamed into that file instead of memory: the
// result then carries no content and no bytes, and loadedBytes() counts what reached the
// file.
//
// Every request has `limits`: one that cannot connect, or that stalls (a server that sends
// nothing more, or never answers), ends with the time-out as its error instead of waiting
// for ever.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/net/transfer_limits.h"
#include "engine/net/web_request.h"
#include "src/data/HTTPResult.h"

namespace TavroUtils::Data {

class HTTPLoader : public std::enable_shared_from_this<HTTPLoader> {
public:
    using HTTPResult = Data::HTTPResult;
    using LoadCompleteListener = void(HTTPLoader& loader, const HTTPResult& result);

    // Every new loader appends a random query parameter to its URL, so that no cache
    // between the app and the server can answer.
    static bool forceNoCache;

    eng::Event<LoadCompleteListener> LoadComplete;
    // The form fields to post, or none for a GET.
    std::optional<std::vector<eng::FormField>> formData;
    // The URL as requested, with the cache parameter when one was added.
    std::string url;
    // Ending a request that cannot connect or has stalled; read when load() makes it.
    eng::TransferLimits limits;
    // The engine's request; empty until load() has made it.
    std::unique_ptr<eng::WebRequest> loader;

    // A GET of `address`.
    explicit HTTPLoader(const std::string& address);
    // A POST of the form `data` to `address`.
    HTTPLoader(const std::string& address, std::vector<eng::FormField> data);

    const std::string& address() const { return url; }
    // Body bytes received so far; 0 until load() has made its request.
    std::int64_t loadedBytes() const { return loader ? loader->bytesReceived() : 0; }

    // Streams the body into `file` (created or truncated); before load() makes its request.
    void setDownloadFile(std::filesystem::path file) { downloadFile = std::move(file); }

    // The task that performs the request.
    eng::Task load();

private:
    HTTPResult result() const;

    std::optional<std::filesystem::path> downloadFile;
};

}  // namespace TavroUtils::Data
