// content-server: serves a folder over HTTP on the loopback interface, for the book's
// streamed and downloaded lesson videos, with faults that tests can inject (see
// server_options.h). GET and HEAD serve files (with byte ranges, for seeking in streamed
// videos); a POST is answered with its own body, so clients can check what they sent.

#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "tools/content-server/server_options.h"

namespace {

using content_server::Fault;
using content_server::Options;
namespace fs = std::filesystem;

// The path under the served folder that a request names, or "" when it names none: the
// part after the first matching prefix, with repeated slashes collapsed.
std::string servedPath(const Options& o, std::string path) {
    std::string collapsed;
    for (char c : path)
        if (c != '/' || collapsed.empty() || collapsed.back() != '/') collapsed += c;
    for (const std::string& prefix : o.prefixes) {
        if (collapsed.rfind(prefix, 0) != 0) continue;
        std::string rest = collapsed.substr(prefix.size());
        for (const auto& part : fs::path(rest))
            if (part == "..") return "";
        return rest;
    }
    return "";
}

std::string contentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".mp4") return "video/mp4";
    if (ext == ".json") return "application/json";
    return "application/octet-stream";
}

// Set as the server stops: a stalled answer then lets its thread go.
std::atomic<bool> stopping{false};

void waitUntilStopped() {
    while (!stopping.load()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// Streams `length` bytes of `file`; with `dropAfter`, stops after that many and drops the
// connection; with `stallAfter`, stops after that many and sends nothing more.
void serveFile(httplib::Response& res, const fs::path& file, std::size_t fileSize,
               const Fault& fault) {
    auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
    const std::size_t announced = fault.length.value_or(fileSize);
    const std::size_t stallAt = std::min(fileSize, fault.stallAfter.value_or(fileSize));
    const std::size_t available = std::min(stallAt, fault.dropAfter.value_or(fileSize));
    const bool stalls = fault.stallAfter.has_value();
    res.set_content_provider(
        announced, contentType(file),
        [in, available, stalls, stallAt](std::size_t offset, std::size_t length,
                                         httplib::DataSink& sink) {
            if (offset >= available) {
                // A stall is silence on an open connection until the server stops.
                if (stalls && offset >= stallAt) waitUntilStopped();
                return false;  // closes the connection
            }
            char buffer[64 * 1024];
            const std::size_t n = std::min({length, sizeof buffer, available - offset});
            in->seekg(static_cast<std::streamoff>(offset));
            in->read(buffer, static_cast<std::streamsize>(n));
            if (in->gcount() <= 0) return false;
            return sink.write(buffer, static_cast<std::size_t>(in->gcount()));
        });
}

void answer(const Options& o, const httplib::Request& req, httplib::Response& res) {
    const std::string path = servedPath(o, req.path);
    const Fault fault = o.faults.count(path) ? o.faults.at(path) : Fault{};
    if (fault.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(*fault.delayMs));
    if (fault.status) {
        res.status = *fault.status;
        return;
    }
    const fs::path file = fs::path(o.dir) / path;
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(file, ec)) {
        res.status = 404;
        return;
    }
    serveFile(res, file, static_cast<std::size_t>(fs::file_size(file, ec)), fault);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = content_server::parseOptions(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content-server: %s\n", e.what());
        return 2;
    }

    // SIGINT and SIGTERM are taken by a thread of their own, which stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    auto serve = [&](const httplib::Request& req, httplib::Response& res) {
        answer(options, req, res);
    };
    server.Get(".*", serve);
    server.Post(".*", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body, "text/plain");
    });

    const int port = options.port == 0
                         ? server.bind_to_any_port(options.host)
                         : (server.bind_to_port(options.host, options.port) ? options.port : -1);
    if (port < 0) {
        std::fprintf(stderr, "content-server: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stopping.store(true);
        server.stop();
    });
    std::printf("listening on %s:%d\n", options.host.c_str(), port);
    std::fflush(stdout);
    server.listen_after_bind();
    // Stopped by a signal, or the listening failed: wake the stopper if it still waits.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
