#pragma once
// Free room on a file system.

#include <cstdint>
#include <filesystem>

namespace eng::platform {

// The bytes an unprivileged program may still write on the file system that holds `path`
// (available blocks × block size, in 64 bits); 0 when it cannot be read.
std::uint64_t freeDiskSpace(const std::filesystem::path& path);

}  // namespace eng::platform
