/*
 * Forwards the steps of a document write to the engine's file functions and lets their exceptions
 * pass through to the caller.
 */
#include "src/data/DocumentFileOperations.h"

#include <system_error>

#include "engine/platform/durable_files.h"

namespace TavroUtils::Data {

void DiskFileOperations::writeDurably(const std::filesystem::path& path, std::string_view bytes) {
    eng::platform::writeFileDurably(path, bytes);
}

std::string DiskFileOperations::readAll(const std::filesystem::path& path) {
    return eng::platform::readWholeFile(path);
}

void DiskFileOperations::replace(const std::filesystem::path& from,
                                 const std::filesystem::path& to) {
    eng::platform::replaceFileDurably(from, to);
}

void DiskFileOperations::discard(const std::filesystem::path& path) noexcept {
    // The overload with an error code reports a failed removal without throwing; an exception
    // leaving a noexcept function would end the program.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace TavroUtils::Data
