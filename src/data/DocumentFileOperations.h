#pragma once
// The file steps of one verified write of a document. The writer goes through this
// interface so that tests can make chosen attempts fail; every step reports a failure by
// throwing.

#include <filesystem>
#include <string>
#include <string_view>

namespace TavroUtils::Data {

class DocumentFileOperations {
public:
    virtual ~DocumentFileOperations() = default;

    // Creates or truncates `path` and returns once the disk holds `bytes`.
    virtual void writeDurably(const std::filesystem::path& path, std::string_view bytes) = 0;
    virtual std::string readAll(const std::filesystem::path& path) = 0;
    // Renames `from` over `to` (one folder) in one step, durably.
    virtual void replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes a left-over file; a failure is ignored.
    virtual void discard(const std::filesystem::path& path) noexcept = 0;
};

// The real files, through engine/platform.
class DiskFileOperations : public DocumentFileOperations {
public:
    void writeDurably(const std::filesystem::path& path, std::string_view bytes) override;
    std::string readAll(const std::filesystem::path& path) override;
    void replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void discard(const std::filesystem::path& path) noexcept override;
};

}  // namespace TavroUtils::Data
