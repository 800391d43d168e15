#pragma once
// The bundled content as tests open it. Its first scene streams, downloads and checks for
// updates at the sample content server's address (127.0.0.1:8765, where tools/run-book
// serves the book); a test must not hear whatever listens there. This folder holds the same
// files (links to them), but the first scene's addresses point at a loopback port that this
// test program holds bound without listening, so every connection to it is refused while
// the program runs. Made on first use, removed when the program ends.

#include <filesystem>
#include <string>

namespace tavro_test {

const std::filesystem::path& bookContent();
// "http://127.0.0.1:PORT": the scheme and authority of the port that refuses.
const std::string& quietAddress();
// `address` with its scheme and authority replaced by quietAddress(); the path stays.
std::string quieted(const std::string& address);

}  // namespace tavro_test
