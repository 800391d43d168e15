#pragma once
// File steps whose outcome must survive a crash or a power cut: a document is written to a
// file of its own, flushed to the disk, and only then renamed over the old one.

#include <filesystem>
#include <string>
#include <string_view>

namespace eng::platform {

// The whole file as bytes. Throws std::system_error.
std::string readWholeFile(const std::filesystem::path& path);

// Creates or truncates the file, writes `bytes`, and returns only once the disk holds them.
// Throws std::system_error (a full disk shows up here, at the write or at the flush).
void writeFileDurably(const std::filesystem::path& path, std::string_view bytes);

// Renames `from` over `to` in one step, then flushes the folder so that the new name holds
// after a power cut. Both must lie in one folder. Throws std::system_error.
void replaceFileDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes the names held by `folder` (files created, renamed or removed in it) to the disk.
// Throws std::system_error.
void flushFolder(const std::filesystem::path& folder);

}  // namespace eng::platform
