/*
 * Asks statvfs() for the figures of the file system holding the path.
 */
#include "engine/platform/free_space.h"

#include <sys/statvfs.h>

namespace eng::platform {

std::uint64_t freeDiskSpace(const std::filesystem::path& path) {
    struct statvfs s {};
    if (statvfs(path.c_str(), &s) != 0) return 0;
    // Both factors are widened before multiplying, so the product isn't cut to 32 bits where those
    // fields are narrower.
    return static_cast<std::uint64_t>(s.f_bavail) * static_cast<std::uint64_t>(s.f_frsize);
}

}  // namespace eng::platform
