// libFuzzer target over reading the download list "list.json" from arbitrary bytes, and
// the check of its names before any becomes a path. Besides crashes and sanitizer reports
// it checks that:
// - only a text that is not a JSON object fails, and a failure leaves the list as it was;
// - a read list has one size for every name;
// - a name that passes the check stays one file directly inside the folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "src/data/DownloadFileName.h"
#include "src/data/GenericDownloadList.h"

using TavroUtils::Interface::Android::GenericDownloadList;
using TavroUtils::Interface::Android::isPlainFileName;

namespace {

bool staysInFolder(const std::string& name) {
    const std::filesystem::path folder = "/data/videos";
    const std::filesystem::path file = folder / name;
    return file.parent_path() == folder && file.filename() == name &&
           std::filesystem::path(name).is_relative() && name != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::log::setPrintToStdout(false);
    const std::string text(reinterpret_cast<const char*>(data), size);

    GenericDownloadList list;
    list.fileNames = {"kept.mp4"};
    list.fileSizeInBytes = {7};
    try {
        list.parse(text);
    } catch (const std::exception&) {
        const auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) std::abort();
        if (list.fileNames != std::vector<std::string>{"kept.mp4"} ||
            list.fileSizeInBytes != std::vector<int>{7})
            std::abort();
        return 0;
    }

    if (list.getFileNames().size() != list.getFileSizez().size()) std::abort();
    for (const std::string& name : list.getFileNames())
        if (isPlainFileName(name) && !staysInFolder(name)) std::abort();
    return 0;
}
