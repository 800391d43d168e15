#pragma once
// The download list "list.json": members "file0", "file1", ... each an object with a "name"
// (text) and a "size" (bytes, a 32-bit integer as a number or a text; anything else reads
// as 0). Reading stops at the first missing index; other members are ignored.

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "src/data/IDownloadList.h"

namespace TavroUtils::Interface::Android {

class GenericDownloadList : public IDownloadList {
public:
    std::vector<std::string> fileNames;
    std::vector<int> fileSizeInBytes;

    // Throws std::runtime_error or nlohmann::json::exception for a text that is not a JSON
    // object.
    void parse(const std::string& json) override;
    std::vector<std::string> getFileNames() const override { return fileNames; }
    std::vector<int> getFileSizez() const override { return fileSizeInBytes; }

    static void describe(eng::Describe<GenericDownloadList>& d) {
        d.field("fileNames", &GenericDownloadList::fileNames)
            .field("fileSizeInBytes", &GenericDownloadList::fileSizeInBytes);
    }
};

}  // namespace TavroUtils::Interface::Android
