// The bundled content as the tests open it: its first scene's addresses point at a loopback
// port that refuses every connection, so no test hears the book's content server or anything
// else that listens on the sample's port of this machine.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "src/interface/ProductConfig.h"
#include "tests/support/quiet_content.h"

namespace {

using TavroUtils::Interface::ProductConfig;

TEST(QuietContent, TheFirstScenesAddressesKeepTheirPathsOnAPortThatRefuses) {
    const std::string quiet = tavro_test::quietAddress();
    ASSERT_EQ(quiet.rfind("http://127.0.0.1:", 0), 0u) << quiet;
    EXPECT_NE(quiet, "http://127.0.0.1:8765");
    eng::Engine engine{eng::EngineOptions{tavro_test::bookContent(), 1}};
    ASSERT_TRUE(engine.loadSceneNow("Init"));
    const ProductConfig* config = ProductConfig::getInstance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->STREAMING_URL_BASE, quiet + "/stream/");
    EXPECT_EQ(config->DOWNLOAD_URL_BASE, quiet + "/download/");
    EXPECT_EQ(config->UPDATE_URL, quiet + "/update.json");
    EXPECT_EQ(config->PRODUCT_NAME, "Cartea Tavro") << "the rest of the scene is the bundled one";
    EXPECT_EQ(config->chapters.size(), 6u);

    const int port = std::stoi(quiet.substr(quiet.rfind(':') + 1));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    const int connected = ::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    const int error = errno;
    ::close(fd);
    EXPECT_EQ(connected, -1);
    EXPECT_EQ(error, ECONNREFUSED);
}

TEST(QuietContent, HoldsEveryFileOfTheBundledContent) {
    namespace fs = std::filesystem;
    const fs::path bundled = fs::path(TAVRO_SOURCE_DIR) / "content";
    for (const auto& entry : fs::recursive_directory_iterator(bundled)) {
        const fs::path relative = fs::relative(entry.path(), bundled);
        EXPECT_TRUE(fs::exists(tavro_test::bookContent() / relative)) << relative;
    }
}

}  // namespace
