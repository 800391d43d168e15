/*
 * Reads numbered entries from a JSON text into two parallel vectors, where the same index means
 * the same file. Both are filled as locals and moved into the fields at the end, so a text that
 * fails to parse leaves the old list in place.
 */
#include "src/data/GenericDownloadList.h"

#include "src/common/StringUtils.h"
#include "src/data/DocumentText.h"

namespace TavroUtils::Interface::Android {

namespace {

// Leaves are text once read as a document.
std::string member(const TavroUtils::Data::Json& entry, const char* key) {
    if (!entry.is_object() || !entry.contains(key)) return "";
    return TavroUtils::Data::leafText(entry.at(key));
}

}  // namespace

void GenericDownloadList::parse(const std::string& json) {
    const TavroUtils::Data::Json list =
        TavroUtils::Data::parseDocumentText(json, false, TavroUtils::Data::Crypto());
    std::vector<std::string> names;
    std::vector<int> sizes;
    for (int i = 0;; ++i) {
        const std::string key = "file" + std::to_string(i);
        if (!list.contains(key)) break;
        const TavroUtils::Data::Json& entry = list.at(key);
        const std::string size = member(entry, "size");
        names.push_back(member(entry, "name"));
        // The check goes first because std::stoi throws for text that is no number or does not fit
        // an int.
        sizes.push_back(Common::StringUtils::isInt(size) ? std::stoi(size) : 0);
    }
    fileNames = std::move(names);
    fileSizeInBytes = std::move(sizes);
}

}  // namespace TavroUtils::Interface::Android

ENG_COMPONENT(TavroUtils::Interface::Android::GenericDownloadList);
