/*
 * Wraps the POSIX file calls so that each step either completes or throws std::system_error with
 * the path in its message. To replace a document, a caller first runs writeFileDurably() on a
 * separate file, then replaceFileDurably(), which renames it and flushes the folder. Descriptors
 * are owned by FileDescriptor, so a throw in the middle still closes them. Both a finished write
 * and a folder flush end in storeWrittenFiles().
 */
#include "engine/platform/durable_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/platform/stored_files.h"

namespace eng::platform {
namespace {

// Reads errno, so call it straight after the call that failed, before anything else can change it.
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Closes on every path out; a failed close is reported by the callers that care.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and tells whether the kernel reported a late write error.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    // Becomes -1 once close() has run, so the destructor doesn't close a number the system may
    // have given to another file since.
    int fd_;
};

// A signal may interrupt open() before it finishes, so EINTR tries again. The mode 0666 matters
// only when O_CREAT makes the file, and the process's umask narrows it.
FileDescriptor openOrFail(const std::filesystem::path& path, int flags, const char* what) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(what, path);
    return FileDescriptor(fd);
}

}  // namespace

// Reads until read() returns 0, the end of the file. A 40000-byte file typically arrives as 16384,
// 16384 and 7232 bytes; an empty file gives an empty string.
std::string readWholeFile(const std::filesystem::path& path) {
    FileDescriptor file = openOrFail(path, O_RDONLY, "Cannot open");
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("Cannot read", path);
        if (n == 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// O_TRUNC discards the old content at the open, so a crash during the write leaves a partial file.
// That is why a document worth keeping is written under another name first.
void writeFileDurably(const std::filesystem::path& path, std::string_view bytes) {
    FileDescriptor file = openOrFail(path, O_WRONLY | O_CREAT | O_TRUNC, "Cannot create");
    while (!bytes.empty()) {
        const ssize_t n = ::write(file.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("Cannot write", path);
        // write() may take fewer bytes than asked; only the rest is offered again.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Must come before the close, because closing a file doesn't force its data to the disk.
    if (::fsync(file.get()) != 0) fail("Cannot flush", path);
    if (!file.close()) fail("Cannot close", path);
    storeWrittenFiles();
}

void replaceFileDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) fail("Cannot rename to", to);
    const std::filesystem::path folder = to.parent_path();
    // A bare file name such as "a.json" has an empty parent path, which stands for the current
    // folder.
    flushFolder(folder.empty() ? "." : folder);
}

void flushFolder(const std::filesystem::path& folder) {
    FileDescriptor dir = openOrFail(folder, O_RDONLY | O_DIRECTORY, "Cannot open the folder");
    // Some file systems cannot flush a folder; their renames are as durable as they get.
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        fail("Cannot flush", folder);
    storeWrittenFiles();
}

}  // namespace eng::platform
