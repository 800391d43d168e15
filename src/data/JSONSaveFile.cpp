/*
 * Holds one save document in memory as JSON and ties it to a ".sav" file. The constructor settles
 * the path, then either parses the existing file or starts an empty one. From then on reads and
 * writes touch only curSaveFile, and nothing reaches the disk again until flush() hands the whole
 * text to RedundantFileWriter. Indexing yields a SaveValue that calls back into lookup() and
 * store(), so the file object must outlive it.
 */
#include "src/data/JSONSaveFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/durable_files.h"
#include "engine/platform/paths.h"
#include "src/data/RedundantFileWriter.h"

namespace TavroUtils::Data {
namespace {

constexpr std::string_view ENDING = ".sav";

std::string withoutEnding(std::string name) {
    if (!name.ends_with(ENDING)) return name;
    // Once the name ends in ".sav", every occurrence goes, not just the last: "a.sav.sav" becomes
    // "a" and "a.savb.sav" becomes "ab". A name such as "my.save" was already returned unchanged.
    for (auto at = name.find(ENDING); at != std::string::npos; at = name.find(ENDING, at))
        name.erase(at, ENDING.size());
    return name;
}

}  // namespace

JSONSaveFile::JSONSaveFile(const std::string& /*softName*/, std::string fName, bool encrypted,
                           bool forceNew, std::filesystem::path where)
    : DEFAULT_VALUES(Json::object()),
      curSaveFile(Json::object()),
      encrypted(encrypted),
      fName(withoutEnding(std::move(fName))),
      where_(std::move(where)) {
    // The parameter fName has been moved from by now; path() reads the member of that name.
    const std::string file = path();
    std::error_code unknown;
    if (!std::filesystem::exists(file, unknown)) {
        createFile();
        return;
    }
    if (forceNew) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        createFile();
        return;
    }
    try {
        curSaveFile = parseDocumentText(eng::platform::readWholeFile(file), encrypted, fileCrypto);
        newSaveFile = false;
    } catch (const std::exception&) {
        eng::log::info("Error while parsing save file, trying to fix by recreating file!");
        createFile();
    }
}

void JSONSaveFile::createFile() {
    std::filesystem::create_directories(folder());
    const std::string file = path();
    std::ofstream created(file, std::ios::binary | std::ios::trunc);
    if (!created)
        throw std::filesystem::filesystem_error("Cannot create the document file", file,
                                                std::error_code(errno, std::generic_category()));
    curSaveFile = Json::object();
    newSaveFile = true;
}

std::string JSONSaveFile::folder() const {
    return (where_.empty() ? eng::platform::persistentDataPath() : where_).string() + "/";
}

std::string JSONSaveFile::path() const {
    return folder() + fName + std::string(ENDING);
}

SaveValue JSONSaveFile::operator[](const std::string& key) {
    return SaveValue(*this, key);
}

const Json* JSONSaveFile::lookup(const std::string& key) {
    if (auto found = curSaveFile.find(key); found != curSaveFile.end()) return &*found;
    // A declared default is stored on first read, so a mere read can change what the next flush
    // writes, and HasFlag() turns true for the key.
    if (auto declared = DEFAULT_VALUES.find(key); declared != DEFAULT_VALUES.end()) {
        store(key, *declared);
        // Points at the stored copy, whose leaves are text, not at the declared default. Use it
        // before the content changes again.
        return &curSaveFile[key];
    }
    if (isProtected)
        throw std::out_of_range("Value " + key +
                                " does not exist and was not declared in DEFAULT_VALUES");
    return nullptr;
}

void JSONSaveFile::store(const std::string& key, Json value) {
    textLeaves(value);
    curSaveFile[key] = std::move(value);
}

bool JSONSaveFile::HasFlag(const std::string& name) const {
    return curSaveFile.contains(name);
}

void JSONSaveFile::flush() {
    const std::string where = folder();
    // A folder that cannot be made shows up as a failed write, with its retries.
    std::error_code failed;
    std::filesystem::create_directories(where, failed);
    const std::string text = toJsonText(curSaveFile);
    eng::log::info("Loading from:" + where);
    eng::log::info(text);
    // Retry count 0 marks a first attempt, and WriteFile drops a pending retry of this path, so
    // older text cannot overwrite this one later.
    RedundantFileWriter::getInstance().WriteFile(path(), text, true, encrypted, 0);
}

}  // namespace TavroUtils::Data
