/*
 * Moves the single child's documents into the first profile folder so that an interruption at any
 * step can be picked up at the next start. Whether the root folder exists decides the path taken:
 * if it does, only the clean-up of old documents remains; if not, the copy is built from scratch
 * under the temporary name and then renamed.
 */
#include "src/data/ProfileMove.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/durable_files.h"
#include "src/data/ProfileStore.h"

namespace TavroUtils::Data {
namespace fs = std::filesystem;
namespace {

constexpr const char* MOVING = "profiles.moving";
// Names the old documents that the new folder holds copies of, until they are removed.
constexpr const char* MARKER = "moved.json";

void removeMovedOriginals(const fs::path& data, const fs::path& root) {
    const fs::path marker = root / MARKER;
    std::error_code missing;
    if (!fs::exists(marker, missing)) return;
    // The marker is a JSON array of file names relative to the data folder, such as
    // ["progress.sav"].
    const auto names = nlohmann::json::parse(eng::platform::readWholeFile(marker));
    for (const auto& name : names) {
        std::error_code ignored;
        fs::remove(data / name.get<std::string>(), ignored);
    }
    // The removals are flushed before the marker goes; in the other order a crash could leave old
    // documents with nothing naming them.
    eng::platform::flushFolder(data);
    fs::remove(marker);
    eng::platform::flushFolder(root);
}

}  // namespace

const std::vector<std::string>& childDocumentNames() {
    static const std::vector<std::string> names{"progress.sav", "analytics.jsonl"};
    return names;
}

void moveChildDocuments(const fs::path& data, const std::string& profileDocument) {
    const fs::path root = data / ProfileStore::FOLDER;
    const fs::path moving = data / MOVING;
    std::error_code unknown;
    if (fs::exists(root, unknown)) {
        removeMovedOriginals(data, root);
        return;
    }
    // Without the root folder, whatever is here comes from a build that never reached its rename.
    // The originals still exist, so it can be dropped.
    fs::remove_all(moving);
    const fs::path first = moving / ProfileStore::folderName(1);
    fs::create_directories(first);
    nlohmann::json moved = nlohmann::json::array();
    for (const std::string& name : childDocumentNames()) {
        if (!fs::exists(data / name, unknown)) continue;
        eng::platform::writeFileDurably(first / name, eng::platform::readWholeFile(data / name));
        moved.push_back(name);
    }
    eng::platform::writeFileDurably(first / ProfileStore::PROFILE_DOCUMENT, profileDocument);
    eng::platform::writeFileDurably(moving / ProfileStore::INDEX_DOCUMENT,
                                    ProfileStore::indexText({1}));
    // Written before the rename, so the new folder never appears under its final name without its
    // marker.
    eng::platform::writeFileDurably(moving / MARKER, moved.dump());
    eng::platform::flushFolder(first);
    eng::platform::flushFolder(moving);
    eng::platform::replaceFileDurably(moving, root);
    eng::log::info("Moved " + std::to_string(moved.size()) + " documents into profile 1");
    removeMovedOriginals(data, root);
}

}  // namespace TavroUtils::Data
