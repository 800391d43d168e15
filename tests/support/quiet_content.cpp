/*
 * Builds a temporary content tree in which each ProductConfig address found in a scene leads to a
 * port that refuses connections. The first bookContent() call constructs the one QuietContent,
 * which links or rewrites scene by scene: quietConfigs() walks the parsed JSON and quieted() swaps
 * in the address held by port(). The port is first needed while that tree is being built, so its
 * static finishes construction earlier and is destroyed later than the folder.
 */
#include "tests/support/quiet_content.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

namespace tavro_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* ADDRESS_FIELDS[] = {"STREAMING_URL_BASE", "DOWNLOAD_URL_BASE", "UPDATE_URL"};

// A loopback port bound for the program's whole run and never listened on: the system
// refuses every connection to it, and no other program can take it meanwhile.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "socket");
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname() then overwrites `at` with the one
        // chosen, in network byte order.
        at.sin_port = 0;
        socklen_t size = sizeof at;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) != 0)
            throw std::system_error(errno, std::generic_category(), "binding a loopback port");
        address_ = "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port));
    }
    ~RefusingPort() { ::close(fd_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    const std::string& address() const { return address_; }

private:
    int fd_ = -1;
    std::string address_;
};

const RefusingPort& port() {
    static const RefusingPort held;
    return held;
}

// Every ProductConfig's addresses under `node` quieted; how many were found.
int quietConfigs(nlohmann::ordered_json& node) {
    int found = 0;
    if (node.is_object()) {
        const auto type = node.find("type");
        if (type != node.end() && *type == "ProductConfig") {
            // Counted even if no address below is a string, so the caller writes a copy of such a
            // scene instead of linking it.
            ++found;
            for (const char* field : ADDRESS_FIELDS) {
                auto value = node.find(field);
                if (value != node.end() && value->is_string())
                    *value = quieted(value->get<std::string>());
            }
        }
    }
    // Also descends into a ProductConfig itself, so nested ones are found and counted.
    if (node.is_structured())
        for (auto& child : node) found += quietConfigs(child);
    return found;
}

class QuietContent {
public:
    QuietContent() {
        char pattern[] = "/tmp/tavro-content-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder for the content");
        root_ = pattern;
        fs::create_directories(root_ / "scenes");
        const fs::path bundled = fs::path(TAVRO_SOURCE_DIR) / "content";
        // "scenes" must stay a real folder: through a link to it, the rewritten scenes would land
        // in the bundled content.
        for (const auto& entry : fs::directory_iterator(bundled))
            if (entry.path().filename() != "scenes")
                fs::create_symlink(entry.path(), root_ / entry.path().filename());
        int configs = 0;
        for (const auto& scene : fs::directory_iterator(bundled / "scenes")) {
            std::ifstream in(scene.path());
            // With exceptions off, malformed JSON comes back discarded, counts as zero configs and
            // is linked unchanged.
            auto json = nlohmann::ordered_json::parse(in, nullptr, false);
            const int here = json.is_discarded() ? 0 : quietConfigs(json);
            if (here == 0) {
                fs::create_symlink(scene.path(), root_ / "scenes" / scene.path().filename());
                continue;
            }
            configs += here;
            std::ofstream(root_ / "scenes" / scene.path().filename()) << json.dump(2);
        }
        if (configs == 0) throw std::runtime_error("the bundled content has no ProductConfig");
    }
    ~QuietContent() {
        // The error_code overload keeps a failed removal from throwing out of the destructor;
        // remove_all deletes the links, not their targets.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    QuietContent(const QuietContent&) = delete;
    QuietContent& operator=(const QuietContent&) = delete;
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

}  // namespace

const std::string& quietAddress() {
    return port().address();
}

std::string quieted(const std::string& address) {
    const auto scheme = address.find("://");
    if (scheme == std::string::npos) return address;
    const auto path = address.find('/', scheme + 3);
    return quietAddress() + (path == std::string::npos ? "" : address.substr(path));
}

const fs::path& bookContent() {
    static const QuietContent content;
    return content.root();
}

}  // namespace tavro_test
